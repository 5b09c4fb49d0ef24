#include "Common/StringUtility.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/RecordedErrors.h"

namespace {

using testing::ElementsAre;

PathBuffer PathOf(std::u16string_view text) {
  PathBuffer path;
  StringUtility_CopyN(path, text);
  return path;
}

TEST(StringUtility, TextOfStopsAtTheTerminatorOrTheEndOfTheMember) {
  const struct {
    char full[3] = {'a', 'b', 'c'};
    char next[3] = {'d', 0, 'e'};
    char16_t wide[2] = {u'f', u'g'};
  } record;
  EXPECT_EQ(TextOf(record.full), "abc");
  EXPECT_EQ(TextOf(record.next), "d");
  EXPECT_EQ(TextOf(record.wide), u"fg");
}

TEST(StringUtility, CopyAlwaysTerminatesAndLeavesNothingOld) {
  char16_t text[4] = {u'x', u'x', u'x', u'x'};
  StringUtility_CopyN(text, u"abcdef");
  EXPECT_THAT(text, ElementsAre(u'a', u'b', u'c', 0));
  StringUtility_CopyN(text, TextOf(text).substr(2));
  EXPECT_THAT(text, ElementsAre(u'c', 0, 0, 0));
  StringUtility_CopyN(std::span(text, 1), u"abc");
  EXPECT_THAT(text, ElementsAre(0, 0, 0, 0));
}

TEST(StringUtility, AppendCutsAtTheLongestPath) {
  PathBuffer path = PathOf(std::u16string(253, u'a'));
  StringUtility_Append(path, u"bcd");
  EXPECT_EQ(TextOf(path), std::u16string(253, u'a') + u"bc");
}

TEST(StringUtility, AppendPathJoinsWithOneBackslashOrNotAtAll) {
  const std::u16string deep(250, u'd');
  const struct {
    std::u16string folder;
    std::u16string name;
    std::u16string result;
  } cases[] = {
      {u"C:\\data", u"a.zup", u"C:\\data\\a.zup"},
      {u"C:\\", u"a.zup", u"C:\\a.zup"},
      {deep, u"1234", deep + u"\\1234"},
      {deep + u"\\", u"1234", deep + u"\\1234"},
      {deep, u"12345", deep},
  };
  for (const auto& [folder, name, result] : cases) {
    PathBuffer path = PathOf(folder);
    EXPECT_EQ(StringUtility_AppendPath(path, name), result != folder);
    EXPECT_EQ(TextOf(path), result);
  }
}

TEST(StringUtility, CompareFoldsOnlyAToZ) {
  EXPECT_EQ(StringUtility_CompareNoCase(u"AZ.zua", u"az.ZUA"), 0);
  EXPECT_EQ(StringUtility_CompareNoCase(u"Ä", u"ä"), -32);
  EXPECT_EQ(StringUtility_CompareNoCase(u"@", u"`"), -32);
  EXPECT_EQ(StringUtility_CompareNoCase(u"A", u"["), 'a' - '[');
  EXPECT_EQ(StringUtility_CompareNoCase(u"ab", u"ABC"), -'c');
}

TEST(StringUtility, ConversionsWriteNoTerminatorAndReportWhatDoesNotFit) {
  char narrow[4] = {'x', 'x', 'x', 'x'};
  EXPECT_TRUE(StringUtility_WideToMultiByte(u"a検b", narrow));
  EXPECT_EQ(TextOf(narrow), "a-bx");
  EXPECT_TRUE(StringUtility_WideToMultiByte(u"1234", narrow));
  EXPECT_FALSE(StringUtility_WideToMultiByte(u"12345", narrow));
  EXPECT_FALSE(StringUtility_WideToMultiByte(u"", narrow));

  char16_t wide[3] = {u'x', u'x', u'x'};
  EXPECT_TRUE(StringUtility_MultiByteToWide(wide, "ab"));
  EXPECT_EQ(TextOf(wide), u"abx");
  EXPECT_FALSE(StringUtility_MultiByteToWide(wide, "abcd"));
  EXPECT_FALSE(StringUtility_MultiByteToWide(wide, ""));
}

TEST(StringUtility, RecordsBadArguments) {
  RecordedErrors errors;
  PathBuffer empty{};
  PathBuffer folder = PathOf(u"C:");
  EXPECT_EQ(StringUtility_GetLength(u"abc"), 3);
  EXPECT_EQ(StringUtility_GetLength(nullptr), -1);
  StringUtility_CopyN({}, u"abc");
  EXPECT_FALSE(StringUtility_AppendPath(empty, u"name"));
  EXPECT_FALSE(StringUtility_AppendPath(folder, u""));
  EXPECT_FALSE(StringUtility_MultiByteToWide({}, "abc"));
  EXPECT_EQ(errors.Count(), 5);
}

}  // namespace
