/*
 * Checks that a tool name converted to a double-byte code page is cut between characters and never
 * inside one.
 */
#include <array>
#include <cstring>
#include <string_view>

#include "SharedSource/ControlLayer/Accessors/VsaSettingHelpers.h"
#include "tests/SharedSource/ControlLayer/Accessors/AccessorFixture.h"
#include "tests/support/Win32/ThreadLocale.h"

namespace {

using ToolName = AccessorFixture;
using NameBytes = std::array<uint8_t, MAX_SENSOR_NAME_STR_LENGTH>;

// In code page 932 each of 検査装置 takes two bytes: 8C 9F, 8D B8, 91 95 and 92 75.
TEST_F(ToolName, KeepsOnlyWholeCharactersOfADoubleByteCodePage) {
  const JapaneseThreadLocale locale;
  ASSERT_TRUE(locale.InForce());
  // Eight bytes are compared. Five double-byte characters need ten, so the fifth is dropped whole.
  // After a leading 'a', three of them end at byte seven; a fourth would need bytes eight and
  // nine, so the last byte stays 0.
  const struct {
    std::u16string_view name;
    NameBytes stored;
  } cases[] = {
      {u"検査装置", {0x8C, 0x9F, 0x8D, 0xB8, 0x91, 0x95, 0x92, 0x75}},
      {u"検査装置検", {0x8C, 0x9F, 0x8D, 0xB8, 0x91, 0x95, 0x92, 0x75}},
      {u"a検査装置", {'a', 0x8C, 0x9F, 0x8D, 0xB8, 0x91, 0x95, 0}},
      {u"abcdefg検", {'a', 'b', 'c', 'd', 'e', 'f', 'g', 0}},
  };
  for (const auto& [name, stored] : cases) {
    ShapeVsaSettingHelper helper;
    helper.SetName(std::u16string(name).c_str());
    NameBytes bytes;
    std::memcpy(bytes.data(), helper.GetData()->acSensorName, bytes.size());
    EXPECT_EQ(bytes, stored);
    EXPECT_EQ(errors_.Take(), 1) << "the helper holds no record";
  }
}

}  // namespace
