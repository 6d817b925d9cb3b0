#include "shell/beep_signal.h"

#include "platform/platform.h"

void BeepSignal(int seconds) {
  // A negative length would be a tone of days on the system call: nothing, as for 0.
  if (seconds <= 0) return;
  Platform().sound->Beep(440, seconds * 1000);
}
