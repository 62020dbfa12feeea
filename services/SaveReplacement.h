// Replacing the running game by other save files, shared by the cloud download and the import of
// an exported save: keeping the current files aside, writing the new ones, and restarting the game
// from them.
#pragma once

#include <string>
#include <vector>

namespace fb {
class Engine;
}

namespace forgebound {

// Copies each existing file among `files` to `prefix` + its name; false (logged) when one could
// not be kept, and then the caller replaces nothing.
bool keepSaveFilesAside(fb::Engine& engine, const std::vector<std::string>& files, const std::string& prefix);
// Writes the two texts over the main save file and the default save file; on any failure the
// files are as they were.
bool replaceSaveFiles(fb::Engine& engine, const std::string& mainFile, const std::string& mainText,
                      const std::string& otherFile, const std::string& otherText);
// Ends the running game controller at once (nothing may save over the new files) and loads the
// loading scene, which starts the game from the files. Every replacement of the game goes here.
void restartGameFromSaves(fb::Engine& engine);

} // namespace forgebound
