// The administration server's command lines: the received bytes arrive in chunks whose
// sizes come from the input; every complete line is taken out and named.
#include <cstdlib>

#include "fuzz_common.h"
#include "service/admin_tcp_server.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const QByteArray received = in.Rest();
  QByteArray pending;
  qsizetype at = 0;
  qsizetype chunk = 1;
  while (at < received.size()) {
    // Chunk sizes cycle through 1 to 64 bytes so lines split at every place.
    chunk = chunk % 64 + 1;
    pending.append(received.mid(at, chunk));
    at += chunk;
    QByteArray line;
    while (TakeAdminLine(pending, line)) {
      if (line.contains('\n')) abort();
      const QString command = AdminCommandName(line);
      if (command.size() != line.size()) abort();
    }
  }
}
