/*
 * Takes the typed folder as the answer once it exists or could be created; an empty or refused one
 * keeps the question open.
 */
#include "devtools/ScriptFolderQuestion.hpp"

#include <filesystem>
#include <system_error>

namespace varnok {

void ScriptFolderQuestion::Accept() {
    if (folder_.empty()) return;
    std::error_code error;
    if (!std::filesystem::is_directory(folder_, error)) {
        std::filesystem::create_directories(folder_, error);
        if (error) {
            problem_ = error.message();
            return;
        }
    }
    problem_.clear();
    chosen_ = folder_;
    done_ = true;
}

}  // namespace varnok
