#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace varnok::vnktool {

// One thing `lint` found: where (a script as its archive names it, or an
// archive file, and a 1-based line; 0 for the whole file) and what.
struct LintFinding {
    std::string file;  // UTF-8
    int line = 0;
    std::string message;  // UTF-8

    friend bool operator<(const LintFinding& a, const LintFinding& b) {
        if (a.file != b.file) return a.file < b.file;
        if (a.line != b.line) return a.line < b.line;
        return a.message < b.message;
    }
};

using LintFindings = std::vector<LintFinding>;

// "FILE:LINE: message", one a line, in the form editors jump to.
void PrintFindings(const LintFindings& findings, std::ostream& out);

}  // namespace varnok::vnktool
