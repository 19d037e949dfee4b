// The message formatter with any format text and arguments of every kind, and the
// message texts formatted with outside arguments.
// Input: format text, then per argument a kind byte and its value.
#include "core/messages.h"
#include "core/vardok_format.h"
#include "fuzz_common.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const quint16 message = in.Word();
  const QString fmt = in.Text();
  TVarArgs args;
  while (!in.AtEnd() && args.size() < 16) {
    switch (in.Byte() % 6) {
      case 0: args.append(in.Int32()); break;
      case 1: args.append(static_cast<qint64>((quint64(quint32(in.Int32())) << 32) | quint32(in.Int32()))); break;
      case 2: args.append(in.Double()); break;
      case 3: args.append(in.Text()); break;
      case 4: args.append(QVariant()); break;
      default: args.append(static_cast<bool>(in.Byte() & 1)); break;
    }
  }
  VFormat(fmt, args);
  fuzz::Run([&] { GetMsgTextFmt(message, args); });
}
