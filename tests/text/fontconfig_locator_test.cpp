/*
 * Runs the locator against the fonts installed on the machine, so at least one Japanese face must
 * be present. The tests check which files are offered for a text and tell "no face has it" apart
 * from a failed lookup.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "text/FontconfigLocator.hpp"

namespace varnok {
namespace {

// A private-use character of plane 16: no packaged font draws it.
constexpr std::u32string_view kNoFaceHasIt = U"\U0010FFFD";

TEST(FontconfigLocator, OffersJapaneseFacesThatHaveTheText) {
    FontconfigLocator fonts;
    std::string error;
    const auto faces = fonts.JapaneseSansFaces(U"ゲームを終了しますか？ OK", &error);
    ASSERT_TRUE(faces) << error;
    ASSERT_FALSE(faces->empty()) << "no Japanese font installed (fonts-ipafont-gothic has one)";
    for (const FontFile& face : *faces) {
        EXPECT_TRUE(std::filesystem::is_regular_file(face.path)) << face.path;
        EXPECT_GE(face.index, 0) << face.path;
    }
    // A collection file holds several faces under one path, so only the same path with the same
    // index counts as a duplicate.
    for (std::size_t i = 0; i < faces->size(); ++i)
        for (std::size_t j = i + 1; j < faces->size(); ++j)
            EXPECT_FALSE((*faces)[i].path == (*faces)[j].path &&
                         (*faces)[i].index == (*faces)[j].index)
                << "offered twice: " << (*faces)[i].path;

    const auto gothic = fonts.JapaneseGothicFace(U"名前の変更");
    ASSERT_TRUE(gothic);
    EXPECT_TRUE(std::filesystem::is_regular_file(gothic->path)) << gothic->path;
}

TEST(FontconfigLocator, OffersNoFaceForTextNoFaceHas) {
    FontconfigLocator fonts;
    const auto faces = fonts.JapaneseSansFaces(kNoFaceHasIt, nullptr);
    // The list must exist and be empty: the lookup worked but found nothing.
    ASSERT_TRUE(faces);
    EXPECT_TRUE(faces->empty());
    EXPECT_FALSE(fonts.JapaneseGothicFace(kNoFaceHasIt));
}

TEST(FontconfigLocator, SpacesAndControlCharactersNeedNoGlyph) {
    FontconfigLocator fonts;
    const auto plain = fonts.JapaneseSansFaces(U"終了", nullptr);
    // If a face had to contain the newline, tab or delete character, faces would drop out here and
    // the counts would differ.
    const auto spaced = fonts.JapaneseSansFaces(U" 終了\n\t\x7f", nullptr);
    ASSERT_TRUE(plain && spaced);
    EXPECT_EQ(plain->size(), spaced->size());
}

}  // namespace
}  // namespace varnok
