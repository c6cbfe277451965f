/*
 * Decides from two strings, a requested renderer word and an OpenGL renderer name, which way of
 * drawing applies. Both are compared in lower case.
 */
#include "platform/sdl/RendererChoice.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace varnok {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

std::optional<RendererPath> RequestedRendererPath(const char* variable) {
    if (variable == nullptr) return std::nullopt;
    const std::string word = Lower(variable);
    if (word == "gpu" || word == "opengl" || word == "hardware") return RendererPath::Gpu;
    if (word == "software" || word == "cpu") return RendererPath::Software;
    // "auto", an empty word and unknown words end here, the same as a null pointer.
    return std::nullopt;
}

bool IsSoftwareRasteriser(std::string_view glRenderer) {
    // Mesa's llvmpipe and softpipe, its old swrast, OpenSWR, and the
    // generic names software implementations report.
    static constexpr std::array<std::string_view, 6> kSoftware{
        "llvmpipe", "softpipe", "swrast", "software rasterizer", "swr", "gdi generic"};
    const std::string name = Lower(glRenderer);
    // A driver that reports no name counts as software.
    if (name.empty()) return true;
    // Matches anywhere in the name, since renderer strings often carry versions and other details
    // around the word.
    return std::any_of(kSoftware.begin(), kSoftware.end(),
                       [&](std::string_view word) { return name.find(word) != std::string::npos; });
}

}  // namespace varnok
