// The stream reader: field reads driven by the input, header checks against every
// format identifier, and the record-by-record objects of older files.
// Input: identifier byte, read ops up to a zero byte, stream bytes.
#include "fuzz_common.h"
#include "framework/persistent/vardok_stream.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const auto idfs = STMIdfList();
  const TSTMIdf& idf = *idfs[in.Byte() % idfs.size()].Idf;
  const QByteArray ops = in.Bytes();
  const QByteArray bytes = in.Rest();
  fuzz::Run([&] {
    TVardokStream s(bytes);
    s.HasCorrectHeader(idf);
  });
  fuzz::Run([&] {
    TVardokStream s(bytes);
    s.CheckStream(idf);
  });
  TVardokStream s(bytes);
  TSReader r(s);
  for (char op : ops) {
    try {
      switch (static_cast<uint8_t>(op) % 24) {
        case 0: r.ReadByte(); break;
        case 1: r.ReadInt16(); break;
        case 2: r.ReadInt32(); break;
        case 3: r.ReadUInt64(); break;
        case 4: r.ReadDouble(); break;
        case 5: r.ReadAnsiChar(); break;
        case 6: r.ReadString6(); break;
        case 7: r.ReadString16(); break;
        case 8: r.ReadString20(); break;
        case 9: r.ReadString40(); break;
        case 10: r.ReadShortDescriptor(); break;
        case 11: r.ReadDescriptor(); break;
        case 12: r.ReadAnsiString(); break;
        case 13: r.ReadAnsiMemo(); break;
        case 14: r.ReadString(); break;
        case 15: r.ReadMemo(); break;
        case 16: r.ReadStrColl(); break;
        case 17: r.ReadUSStrColl(); break;
        case 18: r.Point16Read(); break;
        case 19: r.Rect16Read(); break;
        case 20: r.Rect32Read(); break;
        case 21: r.IntB16To32Read(); break;
        case 22: r.ReadReal(); break;
        default: r.Get(); break;
      }
    } catch (const std::exception&) {
      break;
    }
  }
}
