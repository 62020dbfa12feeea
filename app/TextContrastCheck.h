// The contrast rule of the data check: every text of a scene must stand out from the panel drawn
// behind it. The panel behind a text is the last image drawn before it (in draw order) whose
// rectangle holds the text's centre; its colour is its sprite's colour (both ends of a gradient)
// times its tint, blended over what lies behind it when it is see-through. Texts with no panel
// behind them stand over the battle world and are not judged. checkData runs it on every scene.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace fb {
class Object;
}

namespace forgebound {

// Lowest contrast ratio (in the usual relative-luminance measure, 1 to 21) a text may have
// against its panel; 3 keeps large and bold game texts readable.
constexpr float kMinTextContrast = 3.0f;

// Checks the texts below `roots` (a built scene of `sceneFile`) against their panels, with the
// sprite colours of `spritesFile`. Prints each failing text with its file, object path and the
// two colours; returns how many failed.
int checkTextContrast(const std::vector<fb::Object*>& roots, const std::filesystem::path& sceneFile,
                      const std::filesystem::path& spritesFile, std::ostream& out);

} // namespace forgebound
