#pragma once
#include <string>

// Files of the service's own data folder: made owner-only (0600, the folder 0700), written whole.
namespace ServiceFiles {

// Makes the folder (and its parents) when missing and restricts it to its owner.
void PrepareFolder(const std::string& folder);
bool Exists(const std::string& path);
std::string Read(const std::string& path);
// Replaces the file atomically, owner read and write only.
void WritePrivate(const std::string& path, const std::string& contents);

}  // namespace ServiceFiles
