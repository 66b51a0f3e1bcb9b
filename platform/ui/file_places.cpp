/*
 * Collects candidate folders and passes them through AddFolder, which drops whatever is not an
 * existing directory or is already listed. The order of the calls is therefore the order of the
 * result, and the earliest of two equal paths keeps its place.
 */
#include "platform/ui/file_places.h"

#include <QDir>
#include <QStandardPaths>
#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

void AddFolder(std::vector<std::string>& places, const fs::path& folder) {
  std::error_code error;
  if (folder.empty() || !fs::is_directory(folder, error)) return;
  // Duplicates are found by comparing text: "/a/./b" and "/a/b" count as one, but a symbolic link
  // and its target stay two entries.
  const std::string path = folder.lexically_normal().string();
  if (std::find(places.begin(), places.end(), path) == places.end()) places.push_back(path);
}

// The folders under a mount parent such as /media/<user>.
void AddMounts(std::vector<std::string>& places, const fs::path& parent) {
  std::error_code error;
  std::vector<fs::path> mounts;
  // A missing parent sets error, so the loop ends with no mounts instead of throwing.
  for (fs::directory_iterator it(parent, fs::directory_options::skip_permission_denied, error), end;
       !error && it != end; it.increment(error)) {
    std::error_code typeError;
    if (it->is_directory(typeError)) mounts.push_back(it->path());
  }
  // Directory iteration has no defined order.
  std::sort(mounts.begin(), mounts.end());
  for (const fs::path& mount : mounts) AddFolder(places, mount);
}

fs::path StandardFolder(QStandardPaths::StandardLocation location) {
  return fs::path(QStandardPaths::writableLocation(location).toStdString());
}

}  // namespace

std::vector<std::string> FilePlaces() {
  std::vector<std::string> places;
  AddFolder(places, fs::path(QDir::homePath().toStdString()));
  AddFolder(places, StandardFolder(QStandardPaths::DocumentsLocation));
  AddFolder(places, StandardFolder(QStandardPaths::DesktopLocation));
  AddFolder(places, fs::path("/"));
  const std::string user = qEnvironmentVariable("USER").toStdString();
  // A name starting with a slash would replace "/media" when joined to it.
  if (!user.empty() && user.find('/') == std::string::npos) {
    AddMounts(places, fs::path("/media") / user);
    AddMounts(places, fs::path("/run/media") / user);
  }
  return places;
}
