// Reads and edits the tool of PresetBank.cpp as the front end does.

using System;
using System.Linq;
using static Checks;

static class AccessorTest {
  // The score and the two ends of the angle range, which follow the 16 bytes of the search area.
  static string ScoreAndAngles(tsBANK_SETTING_VSA tool) {
    var operation = BYTE_Array.frompointer(tool.sOperationSetting.abyEepReserved);
    byte[] bytes = Enumerable.Range(16, 6).Select(operation.getitem).ToArray();
    return $"{BitConverter.ToUInt16(bytes, 0)} {BitConverter.ToInt16(bytes, 2)} {BitConverter.ToInt16(bytes, 4)}";
  }

  static void EditsAToolThroughItsHelper() {
    using (var tool = new ShapeVsaAccessor())
    using (var helper = new ShapeVsaSettingHelper()) {
      tool.SetIndex(3);
      tool.Load();
      Expect($"{tool.GetName()} {tool.GetScore()} {tool.GetAngle()} {tool.GetVectorSize().wWidth}", "Cap 70 100 400");
      // Each record that a getter gives is the caller's own.
      var first = tool.GetVectorSize();
      var second = tool.GetVectorSize();
      Expect(tsSIZEW.getCPtr(first).Handle == tsSIZEW.getCPtr(second).Handle, false);
      first.Dispose();
      Expect<int>(second.wHeight, 200);
      Expect(tool.MakeHelper(helper), true);
      Expect(ScoreAndAngles(helper.GetData()), "70 -100 100");

      helper.SetScore(85).SetAngle(450).SetName("Screwheads");
      Expect(ScoreAndAngles(helper.GetData()), "85 -450 450");
      Expect(helper.GetData().acSensorName, "Screwhea");
    }
  }

  // The front end shows these messages as they stand.
  static void NamesTheRecordThatIsMissing() {
    using (var helper = new ShapeVsaSettingHelper())
    using (var ftp = new FtpSettingAccessor()) {
      Expect(NullReportOf(() => helper.SetData(null)), "tsBANK_SETTING_VSA const & type is null");
      Expect(NullReportOf(() => helper.SetSearchArea(null)), "tsVECTORAREAITEMRECTANGLE const & type is null");
      Expect(NullReportOf(() => ftp.CompareSetting(null)), "tsFTP_SETTING const & type is null");
    }
  }

  static void ReadsPortsTextsAndAddresses() {
    using (var found = new CameraSearchResultAccessor())
    using (var live = new LiveImageAccessor()) {
      found.Load();
      Expect<int>(found.GetDefaultPortNo(), 63000);
      Expect(found.GetModelName(0), "");
      Expect(found.GetModelName(24), null);
      live.Load();
      Expect(live.GetLiveImageMono().ToInt64() - live.GetLiveImage().ToInt64(), 320 * 240 * 2);
    }
  }

  static int Main() {
    EditsAToolThroughItsHelper();
    NamesTheRecordThatIsMissing();
    ReadsPortsTextsAndAddresses();
    return Failures;
  }
}
