// Uses both libraries through their generated bindings, as a C# program does.

using System;
using static Checks;

static class BindingTest {
  static void ReadsConstantsAndClassifiesErrors() {
    Expect<long>(Corvane.IMAGE_WIDTH, 320);
    Expect<long>(Corvane.MIN_ROTATION_ANGLE, -1800);
    Expect<long>(ZupConverter.ZupConverterLib.SHORT_MIN, -32768);
    Expect(Corvane.IsDisconnectionError(teERROR_CODE.LinkBroken), true);
    Expect(Corvane.IsCameraError(teERROR_CODE.LinkBroken), false);
  }

  static void FillsNestedRecordsAndText() {
    using (var position = new tsPOSITIONCONTROL { sPoint = new tsPOINTW { wX = 1595 }, nAngle = -450 }) {
      position.sPoint.wY = 1195;
      Expect($"{position.sPoint.wX} {position.sPoint.wY} {position.nAngle}", "1595 1195 -450");
    }
    Expect(new tsBANK_SETTING_VSA { acSensorName = "12345678" }.acSensorName, "1234567");
    Expect(new ZupConverter.tsBANK_SETTING_VSA { acSensorName = "Cap" }.acSensorName, "Cap");
  }

  static void ReachesArrayMembersThroughTheArrayClasses() {
    using (var name = new tsBANK_NAME())
    using (var characters = new WORD_Array(16)) {
      characters.setitem(15, 'é');
      name.awcBankName = characters.cast();
      Expect((char)WORD_Array.frompointer(name.awcBankName).getitem(15), 'é');
    }
    using (var inputs = new tsINPUT_SETTING()) {
      teIN_PATTERN_Array.frompointer(inputs.eFuncs).setitem(5, (teIN_PATTERN)3);
      Expect((int)teIN_PATTERN_Array.frompointer(inputs.eFuncs).getitem(5), 3);
    }
    using (var cell = new tuOPTION()) {
      WORD_Array.frompointer(cell.anCode).setitem(1, 0xFFFE);
      Expect(cell.dwCode, 0xFFFE0000);
    }
  }

  static void ThrowsForANullRecord() {
    const string report = "Attempt to dereference null tsSENSORRESULT";
    Expect(NullReportOf(() => new tsSENSORRESULT_Array(1).setitem(0, null)), report);
    Expect(NullReportOf(() => new ZupConverter.tsSENSORRESULT_Array(1).setitem(0, null)), report);
  }

  static void MakesAMainWindow() {
    using (var window = new HostWindow()) {
      Expect(window.Handle() != IntPtr.Zero, true);
      Expect(window.NextMessage(new HostMessage(), 0), false);
      Expect(NullReportOf(() => window.NextMessage(null, 0)), "HostMessage & type is null");
    }
  }

  static int Main() {
    ReadsConstantsAndClassifiesErrors();
    FillsNestedRecordsAndText();
    ReachesArrayMembersThroughTheArrayClasses();
    ThrowsForANullRecord();
    MakesAMainWindow();
    return Failures;
  }
}
