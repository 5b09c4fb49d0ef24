// The checks of the C# tests. Each test program exits with the number that failed.

using System;
using System.IO;
using System.Runtime.CompilerServices;

static class Checks {
  public static int Failures { get; private set; }

  public static void Expect<T>(T actual, T expected, [CallerFilePath] string file = "",
                               [CallerLineNumber] int line = 0) {
    if (Equals(actual, expected)) return;
    Console.Error.WriteLine($"{Path.GetFileName(file)}:{line}: got {actual}, expected {expected}");
    ++Failures;
  }

  // The message with which the call refuses a null argument, or null when it does not.
  public static string NullReportOf(Action call) {
    try {
      call();
      return null;
    } catch (ArgumentNullException exception) {
      return exception.Message;
    }
  }
}
