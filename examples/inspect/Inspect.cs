// Teaches a simulated sensor a part, has it inspect five more, and backs it up. The part is a plate with a bracket, a
// washer and an orange label. This uses only the library's exports, as the front end does.

using System;
using System.IO;
using System.Linq;
using static Corvane;
using static Host;

sealed class Inspect {
  const uint FromHistory = 3;
  const uint EditToolMode = 17, ResultMode = 37;
  const uint Circle = 1;
  const short HistoryEntry = 0;
  const int JudgedOk = 1;
  const int ColorCamera = 1;

  static readonly string[] Parts = { "good", "moved", "damaged", "torn", "missing" };

  readonly Host host;
  readonly string folder;
  short bracket, washer, label;

  Inspect(Host host, string folder) {
    this.host = host;
    this.folder = folder;
  }

  static void Main(string[] arguments) {
    using (var host = new Host()) {
      var example = new Inspect(host, arguments[0]);
      example.Connect();
      example.Teach();
      example.InspectParts();
      example.BackUp();
    }
  }

  // The simulator takes its model from a backup, and starts blank.
  void Connect() {
    Check(qtxConnectSimulator(PathOf("blank.zua")));
    host.Await(Notice.Connected, Notice.ConnectFailed);
    Check(qtxChangeBank(0));
  }

  void Teach() {
    LoadImage("master");
    Check(qtxSetMaster(Ignored, FromHistory, HistoryEntry));

    // The position adjustment finds the bracket, and takes the other tools along.
    bracket = AddTool(teVSA_TYPE.PositionAdjust, -82);
    washer = AddTool(teVSA_TYPE.Shape, 0, round: true);
    if (IsColorSensor()) {
      label = AddTool(teVSA_TYPE.ColorArea, 82);
      Check(qtxSetVsaHSV(label, 20, 50, 128, 255, 128, 255));
    } else {
      label = AddTool(teVSA_TYPE.MonoArea, 82);
      Check(qtxSetVsaHSV(label, 0, 0, 0, 0, 128, 255));
    }

    Check(qtxSendAllVsaSetting());
    Check(qtxConfirmBankSetting(true));
    host.Await(Notice.ConfirmBankDone, Notice.ConfirmBankFailed);
  }

  // A new region is 100 pixels wide and lies in the middle of the image. This makes it 76, and moves it sideways.
  short AddTool(teVSA_TYPE type, int right, bool round = false) {
    var slot = new WORD_Array(1);
    Check(qtxAddVsaSetting((uint)type, slot.cast()));
    var tool = (short)slot.getitem(0);

    int x = IMAGE_WIDTH / 2, y = IMAGE_HEIGHT / 2;
    Check(qtxSetActiveVsaNumber(tool));
    Check(qtxSetDrawMode(EditToolMode));
    if (round) {
      Check(qtxSetVsaAreaType((uint)tool, Circle));
      host.Drag(x - 50, y, 12, 0);
    } else {
      host.Drag(x - 50, y - 50, 12, 12);
      host.Drag(x + 50, y + 50, -12, -12);
    }
    if (right != 0) host.Drag(x, y, right, 0);
    Check(qtxSetDrawMode(ResultMode));
    return tool;
  }

  void InspectParts() {
    Check(qtxStartLogSimulator());
    Check(qtxSetActiveSimulatorLogVsaNumber(label));
    Console.WriteLine("part     verdict  bracket  washer   label");
    for (ushort entry = 0; entry < Parts.Length; ++entry) {
      LoadImage(Parts[entry]);
      Check(qtxAddSimulatorLog(entry, FromHistory, HistoryEntry));
      Check(qtxRegressionSimulatorLog(entry));
      PrintResult(entry);
      host.SaveView(PathOf(Parts[entry] + ".bmp"));
    }
    Check(qtxFinishLogSimulator(1));
    Console.WriteLine($"\nPictures: {PathOf("*.bmp")}");
  }

  void PrintResult(ushort entry) {
    using (var result = new SimulatorLogAccessor()) {
      result.SetIndex((short)entry);
      result.Load();
      var tools = new[] { bracket, washer, label }.Select(
          tool => $"{Verdict(result.GetEachResult(tool))} {result.GetMatchingRate(tool),3}");
      Console.WriteLine($"{Parts[entry],-8} {Verdict(result.GetTotalResult()),-8} {string.Join("   ", tools)}");
    }
  }

  void BackUp() {
    DWORD_Array banks = new DWORD_Array(1), settingCounter = new DWORD_Array(1);
    var pictures = new WORD_Array(1);
    Check(qtxGetBackupDataInfo(Ignored, Ignored, banks.cast(), pictures.cast(), settingCounter.cast()));
    string path = PathOf("backup.zua");
    Check(qtxBackupSimulatorMemory(path, banks.getitem(0), (short)pictures.getitem(0), settingCounter.getitem(0)));
    host.Await(Notice.BackupDone, Notice.BackupFailed);
    Console.WriteLine($"Backup:   {path}, with {pictures.getitem(0)} logged images");
  }

  void LoadImage(string name) => Check(qtxLoadImageFile(PathOf(name + ".zup"), HistoryEntry, null, 0, Ignored));

  string PathOf(string name) => Path.Combine(folder, name);

  static string Verdict(int judgement) => judgement == JudgedOk ? "OK" : "NG";

  static bool IsColorSensor() {
    using (var camera = new InstallSettingAccessor()) {
      camera.Load();
      return camera.GetColorType() == ColorCamera;
    }
  }
}
