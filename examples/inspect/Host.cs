// What a front end gives the library: a message loop, a view to draw on, and a mouse.

using System;
using System.IO;
using static Corvane;

// The notices that this program waits for, counted from USER_MESSAGE_ID_FIRST.
enum Notice {
  ConnectFailed = 3,
  Connected = 5,
  BackupDone = 50,
  BackupFailed = 51,
  ConfirmBankDone = 62,
  ConfirmBankFailed = 63,
}

sealed class Host : IDisposable {
  const int Zoom = 2;
  const uint ZoomCode = 2;
  const uint PatienceMs = 30000;

  static readonly int Width = Zoom * IMAGE_WIDTH, Height = Zoom * IMAGE_HEIGHT;

  readonly HostWindow window = new HostWindow();
  readonly HostCanvas canvas = new HostCanvas(Width, Height);

  public Host() {
    Check(qtxInitializeCorvane());
    Check(qtxInitializeCorvaneForPCApp());
    Check(qtxSetMainWindowHandle(window.Handle()));
    Check(qtxSetDisplayAreaSize((uint)Width, (uint)Height));
    Check(qtxSetZoomRate(ZoomCode));
  }

  public void Dispose() {
    qtxDisconnect();
    qtxClearMainWindowHandle();
    canvas.Dispose();
    window.Dispose();
  }

  // A cell for a function to write a number into.
  public static SWIGTYPE_p_unsigned_int Ignored => ignored.cast();
  static readonly DWORD_Array ignored = new DWORD_Array(1);

  // The reason for a refusal waits in the error queue.
  public static void Check(Result result) {
    if (result != Result.Ok) throw new InvalidOperationException($"{result}, error {PopError()}");
  }

  static teERROR_CODE PopError() {
    qtxPopError(ignored.cast());
    return (teERROR_CODE)ignored.getitem(0);
  }

  // Hands every notice back to the library, which moves its work on with them, until the work has ended.
  public void Await(Notice done, Notice failed) {
    var message = new HostMessage();
    while (window.NextMessage(message, PatienceMs)) {
      // A copy that another window handed back first, after a change of window.
      if (qtxOnMessage(message.id, message.wparam, message.lparam) == NOTICE_ALREADY_HANDED_BACK) continue;
      var notice = (Notice)(message.id - USER_MESSAGE_ID_FIRST);
      if (notice == done) return;
      if (notice == failed) throw new InvalidOperationException($"{failed} ({message.lparam}), error {PopError()}");
    }
    throw new TimeoutException($"No {done}");
  }

  // Drags what lies at a pixel of the image. The mouse finds only what has been drawn.
  public void Drag(int x, int y, int right, int down) {
    Check(qtxOnDraw(canvas.Handle()));
    var start = new tsPOINT { lX = Zoom * x, lY = Zoom * y };
    var end = new tsPOINT { lX = Zoom * (x + right), lY = Zoom * (y + down) };
    Check(qtxOnEditVsaStarted(start, Ignored));
    Check(qtxOnEditVsaMove(end, Ignored));
    Check(qtxOnEditVsaFinished(end, Ignored));
  }

  // Draws the view, and writes it as a 24-bit bitmap. Its rows need no padding, since the width is a multiple of 4.
  public void SaveView(string path) {
    const int FileHeader = 14, InfoHeader = 40, OnePlaneOf24Bits = 1 | 24 << 16;
    Check(qtxOnDraw(canvas.Handle()));
    using (var file = new BinaryWriter(File.Create(path))) {
      int start = FileHeader + InfoHeader, size = 3 * Width * Height;
      file.Write("BM".ToCharArray());
      foreach (int field in new[] { start + size, 0, start }) file.Write(field);
      foreach (int field in new[] { InfoHeader, Width, Height, OnePlaneOf24Bits, 0, size, 0, 0, 0, 0 }) file.Write(field);
      for (int y = Height - 1; y >= 0; --y) {
        for (int x = 0; x < Width; ++x) file.Write(BitConverter.GetBytes(canvas.GetPixel(x, y)), 0, 3);
      }
    }
  }
}
