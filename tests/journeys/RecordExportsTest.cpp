// The records, arrays and constants of both libraries, reached through their exports alone. Offsets are those of the
// wire and file formats.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/FrontEnd/FrontEnd.h"
#include "tests/support/FrontEnd/SharedLibrary.h"
#include "tests/support/RawBytes.h"

namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

using Object = uint8_t*;
using raw::Bytes;

// Typed as a pointer, so that templates which deduce their argument types pass on a uint8_t* and
// not a std::nullptr_t.
constexpr Object kNull = nullptr;
// Sizes are in bytes. The copy test cuts these 3988 at 8, 3904 and 3972, so a changed layout has
// to change there too.
constexpr size_t kToolSize = 3988;
constexpr size_t kResultSize = 184;
constexpr size_t kMonoImageSetSize = 76808;

// A global, because the callback that fills it is a plain function without a context argument. The
// fixture empties it before each test.
std::vector<std::string> null_reports;

// Keeps the message for the test to compare. A report that names a parameter fails the test at
// once.
void EXPORT_CALL ReportNull(const char* message, const char* parameter) {
  null_reports.push_back(message);
  EXPECT_EQ(parameter, nullptr);
}

// The result lasts only until the next call, which overwrites the one static string, so a caller
// has to copy it first. The text must not be null.
const char* EXPORT_CALL KeepString(const char* text) {
  static std::string kept;
  kept = text;
  return kept.c_str();
}

// Takes a copy, so later changes to the record do not show in it. The caller must know that count
// bytes can be read there.
Bytes BytesAt(const uint8_t* address, size_t count) { return Bytes(address, address + count); }

// Runs each test once per library. It owns the objects that the tests create and deletes them
// through the exports of the same library.
class RecordExports : public testing::TestWithParam<std::string> {
 protected:
  // The library is already loaded here, since members are initialised before this body runs. The
  // library's name is also the suffix of the registration exports, as in
  // SWIGRegisterStringCallback_Corvane.
  RecordExports() {
    null_reports.clear();
    Call<void>("SWIGRegisterExceptionArgumentCallbacks_" + GetParam(), kNull, &ReportNull, kNull);
    Call<void>("SWIGRegisterStringCallback_" + GetParam(), &KeepString);
    Call<void>("SWIGRegisterWStringCallback_" + GetParam(), kNull);
  }

  // This body runs before the members are destroyed, so the library is still loaded when its
  // delete exports are called.
  ~RecordExports() override {
    for (const auto& [type, object] : owned_) Call<void>("delete_" + type, object);
  }

  // Without an explicit type the answer is read as a whole int32_t. Pointers and text need their
  // type named, as in Call<Object>.
  template <typename Returned = int32_t, typename... Arguments>
  Returned Call(const std::string& name, Arguments... arguments) {
    return library_.Call<Returned>(name, arguments...);
  }

  // Hands the object to the destructor, which calls delete_ with this type name, so a test must
  // not delete it as well. A null is kept too, and the delete exports accept it.
  Object Own(const std::string& type, Object object) { return owned_.emplace_back(type, object).second; }

  // New("WORD_Array", 2) calls new_WORD_Array(2), and the destructor later calls
  // delete_WORD_Array.
  template <typename... Arguments>
  Object New(const std::string& type, Arguments... arguments) {
    return Own(type, Call<Object>("new_" + type, arguments...));
  }

 private:
  SharedLibrary library_{GetParam()};
  std::vector<std::pair<std::string, Object>> owned_;
};

TEST_P(RecordExports, GiveConstantsAndErrorClassesAsWholeIntegers) {
  const std::pair<std::string, int32_t> constants[] = {
      {"IMAGE_WIDTH", 320},
      {"WORKMEMORY_SIZE", 15728640},
      {"MIN_ROTATION_ANGLE", -1800},
      {"SHORT_MIN", -32768},
      {"BYTE_MAX", 255},
      {"USER_MESSAGE_ID_FIRST", 0x8100},
      {"TRUE", 1},
      {"FALSE", 0},
  };
  // 0x8100 is 33024. Cut to a signed 16-bit number it would come back as -32512, so the comparison
  // shows that the full width arrives.
  for (const auto& [name, value] : constants) EXPECT_EQ(Call(name + "_get"), value) << name;

  constexpr int32_t kLinkBroken = 436;
  constexpr int32_t kNoSuchCode = 9999;
  // Compared with exactly 1, so a truth value must fill all 32 bits and leave no stray upper
  // bytes.
  EXPECT_EQ(Call("IsDisconnectionError", kLinkBroken), 1);
  EXPECT_EQ(Call("IsCameraError", kLinkBroken), 0);
  EXPECT_EQ(Call("GetErrorLevel", kNoSuchCode), 0);
}

TEST_P(RecordExports, CreateZeroFilledRecordsAndUnionsFromUsedMemory) {
  const std::pair<std::string, size_t> types[] = {
      {"tsBANK_SETTING_VSA", kToolSize}, {"tsSENSORRESULT", kResultSize}, {"tuTHUMBNAIL_IMAGE", 9600}};
  for (const auto& [type, size] : types) {
    // Fresh memory is often zero anyway. Dirtying a block and freeing it makes it likely that the
    // next object of that size gets it back, so a missing fill would show as 0xA5.
    const Object used = Call<Object>("new_" + type);
    std::memset(used, 0xA5, size);
    Call<void>("delete_" + type, used);
    EXPECT_THAT(BytesAt(New(type), size), Each(0)) << type;
  }
}

TEST_P(RecordExports, CutScalarsToTheirMembersWidth) {
  const Object point = New("tsPOINTW");
  // 70000 - 65536 = 4464, which is 0x1170 and is stored as 70 11. The two zero bytes after it show
  // that the set did not spill into the next member.
  Call<void>("tsPOINTW_wX_set", point, 70000);
  EXPECT_EQ(Call("tsPOINTW_wX_get", point), 4464);
  EXPECT_THAT(BytesAt(point, 4), ElementsAre(0x70, 0x11, 0, 0));

  const Object position = New("tsPOSITIONCONTROL");
  Call<void>("tsPOSITIONCONTROL_nAngle_set", position, -1799);
  EXPECT_EQ(Call("tsPOSITIONCONTROL_nAngle_get", position), -1799);
}

TEST_P(RecordExports, CopyNestedRecordsAndArraysWholeAndHandThemOutInPlace) {
  const Bytes source(kToolSize, 0xEE);
  const Object tool = New("tsBANK_SETTING_VSA");
  Call<void>("tsBANK_SETTING_VSA_sRegisterSetting_set", tool, source.data());
  Call<void>("tsBANK_SETTING_VSA_abyEepReserved_set", tool, source.data());

  Bytes expected(kToolSize, 0);
  // The register setting fills bytes 8 to 3903 and the reserved bytes 3972 to 3987. The name
  // before them and the operation setting between them must stay zero.
  std::fill(expected.begin() + 8, expected.begin() + 3904, 0xEE);
  std::fill(expected.begin() + 3972, expected.end(), 0xEE);
  EXPECT_EQ(BytesAt(tool, kToolSize), expected);
  // The getters return addresses inside the tool, not copies, so these must not go to Own.
  EXPECT_EQ(Call<Object>("tsBANK_SETTING_VSA_sOperationSetting_get", tool), tool + 3904);
  EXPECT_EQ(Call<Object>("tsBANK_SETTING_VSA_abyEepReserved_get", tool), tool + 3972);
}

TEST_P(RecordExports, KeepTextWithinItsMember) {
  const Object tool = New("tsBANK_SETTING_VSA");
  const auto name = [&] { return std::string(Call<const char*>("tsBANK_SETTING_VSA_acSensorName_get", tool)); };

  // Copies 13 characters without a terminator. The name fills all its 8 bytes, so the getter has
  // to stop at the member's end and not run on into "+next".
  std::memcpy(tool, "FULLNAME+next", 13);
  EXPECT_EQ(name(), "FULLNAME");
  // Ten characters are cut to seven and a terminator, and the byte after the member keeps its '+'.
  Call<void>("tsBANK_SETTING_VSA_acSensorName_set", tool, "abcdefghij");
  EXPECT_EQ(name(), "abcdefg");
  EXPECT_EQ(tool[8], '+');
  // Here a null source empties the text, whereas the record and array setters below ignore one.
  Call<void>("tsBANK_SETTING_VSA_acSensorName_set", tool, kNull);
  EXPECT_EQ(name(), "");
}

TEST_P(RecordExports, IgnoreANullObjectOrSource) {
  Bytes record(kMonoImageSetSize, 0xEE);
  for (const auto* setter :
       {"tsBANK_SETTING_VSA_sRegisterSetting_set", "tsBANK_SETTING_VSA_abyEepReserved_set",
        "tsBANK_NAME_awcBankName_set", "tsINPUT_SETTING_eFuncs_set", "tsIMAGE_SET_MONO_uMono_set"}) {
    // A null on either side must neither write to the record nor reach ReportNull. The checks
    // after the calls cover both.
    Call<void>(setter, kNull, record.data());
    Call<void>(setter, record.data(), kNull);
  }
  Call<void>("tsPOINT_lY_set", kNull, 1);
  Call<void>("tsBANK_SETTING_VSA_acSensorName_set", kNull, "name");
  Call<void>("delete_tsPOINT", kNull);
  Call<void>("delete_WORD_Array", kNull);

  EXPECT_THAT(record, Each(0xEE));
  EXPECT_THAT(null_reports, IsEmpty());
}

TEST_P(RecordExports, MakePlainArraysWhoseSizeFitsIn32Bits) {
  const Object words = New("WORD_Array", 2);
  Call<void>("WORD_Array_setitem", words, 0, 0x1234);
  Call<void>("WORD_Array_setitem", words, 1, 0xFEDC);
  EXPECT_THAT(BytesAt(words, 4), ElementsAre(0x34, 0x12, 0xDC, 0xFE));
  EXPECT_EQ(Call("WORD_Array_getitem", words, 1), 0xFEDC);
  EXPECT_EQ(Call<Object>("WORD_Array_cast", words), words);
  EXPECT_EQ(Call<Object>("WORD_Array_frompointer", words), words);

  // 0x80000000 elements of 2 bytes make 2^32 bytes, which would wrap to 0 in 32 bits. The export
  // answers null instead of a too small array.
  EXPECT_EQ(New("WORD_Array", 0x80000000u), kNull);
}

TEST_P(RecordExports, PassResultsByValueAndReportANullOne) {
  const Object results = New("tsSENSORRESULT_Array", 2);
  const Bytes result(kResultSize, 0x5A);
  Call<void>("tsSENSORRESULT_Array_setitem", results, 1, result.data());

  // getitem returns a new object that the caller must delete, hence Own. Zeroing it below must
  // leave the array's element as it was.
  const Object copy = Own("tsSENSORRESULT", Call<Object>("tsSENSORRESULT_Array_getitem", results, 1));
  EXPECT_EQ(BytesAt(copy, kResultSize), result);
  std::memset(copy, 0, kResultSize);
  // A value cannot be null, so this is reported, and the element keeps its old bytes.
  Call<void>("tsSENSORRESULT_Array_setitem", results, 1, kNull);

  EXPECT_EQ(BytesAt(results + kResultSize, kResultSize), result);
  EXPECT_THAT(null_reports, ElementsAre("Attempt to dereference null tsSENSORRESULT"));
}

// The parameter doubles as the test's name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, RecordExports, testing::Values("Corvane", "ZupConverterLib"),
                         [](const auto& test) { return test.param; });

TEST(Loading, TouchesNoneOfTheBigStoresWhileIdle) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "The sanitizer's own bookkeeping outweighs the library.";
#endif
  const size_t before = ResidentBytes();
  // With a zero here the difference below would say nothing about growth.
  ASSERT_GT(before, 0u);
  const SharedLibrary converter("ZupConverterLib");
  FrontEnd initialised;
  initialised.RunPending();
  const size_t grown = ResidentBytes() - before;
  RecordProperty("resident_bytes", std::to_string(grown));
  EXPECT_LT(grown, 20'000'000u);
}

}  // namespace
