#pragma once
// What a user without special rights meets, as KEYTUNE normally runs. The
// tests may run as root, whom file modes do not stop; then the work runs in
// a child process that has become user and group 65534 (nobody) with no
// other groups.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace keytune::testing {

// Makes the file or folder that user's own, when the tests run as root.
void give_to_ordinary_user(const std::filesystem::path& path);

// Runs the work as that user and returns the text it returned; none when
// it could not run or threw.
std::optional<std::string> as_ordinary_user(const std::function<std::string()>& work);

}  // namespace keytune::testing
