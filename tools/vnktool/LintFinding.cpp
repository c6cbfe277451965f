/*
 * Prints findings in the order given, so the caller has to sort them first.
 */
#include "vnktool/LintFinding.hpp"

namespace varnok::vnktool {

void PrintFindings(const LintFindings& findings, std::ostream& out) {
    for (const LintFinding& finding : findings)
        out << finding.file << ":" << finding.line << ": " << finding.message << "\n";
}

}  // namespace varnok::vnktool
