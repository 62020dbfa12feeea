// The parse-only run: loads every scene and data file and reports each problem.
#pragma once

#include <filesystem>
#include <ostream>

namespace forgebound {

// Returns the number of problems found; prints each to `out`.
int checkData(const std::filesystem::path& dataDir, std::ostream& out);

} // namespace forgebound
