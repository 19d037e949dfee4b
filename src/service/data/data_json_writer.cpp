#include "service/data/data_json_writer.h"

#include <QByteArray>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>
#include <nlohmann/json.hpp>

#include "model/database/vdo_row_cursor.h"
#include "model/tables/memory_table.h"
#include "service/data/data_helpers.h"

using nlohmann::ordered_json;

namespace {

constexpr unsigned kIndent = 4;

// A scalar JSON value as the JSON library writes it.
void AppendScalar(std::string& AOut, const ordered_json& AValue) {
  AOut += AValue.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

// The room of finished writers, kept per thread for the next ones: each answer is written
// into room that is already there instead of a text buffer (and the list of open levels)
// taken from the allocator and given back per answer (large blocks there sweep its lists
// of small freed blocks). Text room grown past kKeptRoom by a large answer goes back.
struct TKeptRoom {
  static constexpr size_t kKeptBuffers = 4;
  static constexpr size_t kKeptRoom = size_t(1) << 20;
  struct TRoom {
    std::string Text;
    std::vector<bool> Open;
  };
  std::vector<TRoom> Rooms;
};
thread_local TKeptRoom gKeptRoom;

void TakeRoom(std::string& AText, std::vector<bool>& AOpen) {
  std::vector<TKeptRoom::TRoom>& kept = gKeptRoom.Rooms;
  if (kept.empty()) {
    // Room for a usual answer at once rather than by doubling.
    AText.reserve(8192);
    AOpen.reserve(64);
    return;
  }
  AText = std::move(kept.back().Text);
  AOpen = std::move(kept.back().Open);
  kept.pop_back();
  AText.clear();
  AOpen.clear();
}

void GiveRoom(std::string& AText, std::vector<bool>& AOpen) {
  std::vector<TKeptRoom::TRoom>& kept = gKeptRoom.Rooms;
  if (AText.capacity() > TKeptRoom::kKeptRoom || kept.size() >= TKeptRoom::kKeptBuffers) return;
  if (kept.capacity() < TKeptRoom::kKeptBuffers) kept.reserve(TKeptRoom::kKeptBuffers);
  kept.push_back({std::move(AText), std::move(AOpen)});
}

// A line break and the indent of a level, as a view into one text of spaces; deeper
// levels than it holds get a text of their own.
std::string_view LineBreak(size_t AIndent, std::string& AOwn) {
  static const std::string kBreak = '\n' + std::string(256, ' ');
  if (AIndent < kBreak.size()) return std::string_view(kBreak.data(), AIndent + 1);
  AOwn = '\n' + std::string(AIndent, ' ');
  return AOwn;
}

}  // namespace

TDataJSONWriter::TDataJSONWriter(TForm AForm) : FPretty(AForm == jwContainer) {
  TakeRoom(FOut, FOpen);
  if (AForm == jwContainer) {
    Open('{');
    Key("TVClass_VardokDataContainer");
    Open('{');
    Key("VardokDatasets");
    Open('[');
  }
}

TDataJSONWriter::~TDataJSONWriter() { GiveRoom(FOut, FOpen); }

QString TDataJSONWriter::ShownFieldName(const QString& AName) {
  // A name of ASCII, as columns have, is looked at in place for an upper-case letter.
  bool ascii = true, upper = false;
  for (const QChar c : AName) {
    ascii = ascii && c.unicode() < 0x80;
    upper = upper || (c >= u'A' && c <= u'Z');
  }
  if (ascii ? upper : AName != AName.toLower()) return AName;
  if (AName == QLatin1String("projectguid")) return QStringLiteral("ProjectGUID");
  return AName.toUpper();
}

void TDataJSONWriter::Item() {
  if (FOpen.empty()) return;
  if (FOpen.back()) FOut += ',';
  FOpen.back() = true;
  if (FPretty) {
    FOut += '\n';
    FOut.append(FOpen.size() * kIndent, ' ');
  }
}

void TDataJSONWriter::Open(char ABracket) {
  FOut += ABracket;
  FOpen.push_back(false);
}

void TDataJSONWriter::Close(char ABracket) {
  const bool items = FOpen.back();
  FOpen.pop_back();
  if (items && FPretty) {
    FOut += '\n';
    FOut.append(FOpen.size() * kIndent, ' ');
  }
  FOut += ABracket;
}

void TDataJSONWriter::Key(const char* AKey) {
  Item();
  FOut += '"';
  FOut += AKey;
  FOut += FPretty ? "\": " : "\":";
}

void TDataJSONWriter::String(const char* AData, size_t ASize) {
  static const char* const kHex = "0123456789abcdef";
  FOut += '"';
  size_t run = 0;
  for (size_t i = 0; i < ASize; ++i) {
    const unsigned char c = static_cast<unsigned char>(AData[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    FOut.append(AData + run, i - run);
    run = i + 1;
    switch (c) {
      case '"': FOut += "\\\""; break;
      case '\\': FOut += "\\\\"; break;
      case '\b': FOut += "\\b"; break;
      case '\f': FOut += "\\f"; break;
      case '\n': FOut += "\\n"; break;
      case '\r': FOut += "\\r"; break;
      case '\t': FOut += "\\t"; break;
      default:
        FOut += "\\u00";
        FOut += kHex[c >> 4];
        FOut += kHex[c & 0xF];
        break;
    }
  }
  FOut.append(AData + run, ASize - run);
  FOut += '"';
}

void TDataJSONWriter::String(const QString& AText) {
  const QByteArray utf8 = AText.toUtf8();
  String(utf8.constData(), size_t(utf8.size()));
}

void TDataJSONWriter::Integer(qint64 AValue) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, AValue).ptr;
  FOut.append(buffer, size_t(end - buffer));
}

void TDataJSONWriter::BeginDataset(const QString& ADescriptor) {
  Item();
  Open('{');
  Key("Descriptor");
  String(ADescriptor);
  Key("DataFormat");
  Integer(3);
}

void TDataJSONWriter::AddDataset(const QString& ADescriptor, TVDORowCursor& ARows) {
  BeginDataset(ADescriptor);
  Key("Dataset");
  Rows(ARows);
  Close('}');
}

void TDataJSONWriter::AddDataset(const QString& ADescriptor, const QString& ATable) {
  BeginDataset(ADescriptor);
  const ordered_json table = ordered_json::parse(ATable.toStdString(), nullptr, false);
  if (!table.is_discarded()) {
    Key("Dataset");
    nlohmann::detail::serializer<ordered_json> serializer(
        nlohmann::detail::output_adapter<char>(FOut), ' ', nlohmann::detail::error_handler_t::replace);
    serializer.dump(table, FPretty, false, kIndent, unsigned(FOpen.size() * kIndent));
  }
  Close('}');
}

void TDataJSONWriter::WriteDataset(TVDORowCursor& ARows) { Rows(ARows); }

namespace {

// What a dataset's rows are written by: the fields, the columns written, each column's
// value class and the dataset's text up to its first row.
struct TRowsLayout {
  QList<TVardokMemField> Fields;
  std::vector<int> Kept;
  std::vector<TVardokMemValueClass> Classes;
  std::string Head;
};

// The layouts of the last few results, by the very column list (a kept statement hands
// the same list each run) and field types (kept alike while the definitions stand) they
// were made from. The lists are held here, so a list freed cannot be mistaken for
// another made at its address; any other list makes its own layout.
struct TRowsLayoutMemo {
  static constexpr size_t kMaxEntries = 8;
  struct TEntry {
    QList<TVDOCursorColumn> Columns;
    QHash<QString, TVardokMemField> Fields;
    bool Pretty = false;
    size_t Depth = 0;
    std::shared_ptr<const TRowsLayout> Layout;
  };
  std::vector<TEntry> Entries;
  size_t Next = 0;
};

}  // namespace

void TDataJSONWriter::Rows(TVDORowCursor& ARows) {
  thread_local TRowsLayoutMemo memo;
  const QList<TVDOCursorColumn>& columns = ARows.Columns();
  const size_t depth = FOpen.size();
  std::shared_ptr<const TRowsLayout> layout;
  if (!columns.isEmpty())
    for (const TRowsLayoutMemo::TEntry& e : memo.Entries)
      if (e.Columns.isSharedWith(columns) && e.Fields.isSharedWith(FFields) && e.Pretty == FPretty && e.Depth == depth) {
        layout = e.Layout;
        break;
      }
  if (layout) {
    FOut += layout->Head;
    FOpen.push_back(true);
    FOpen.push_back(false);
  } else {
    auto made = std::make_shared<TRowsLayout>();
    QList<TVardokMemField> fields;
    for (const TVDOCursorColumn& c : columns) fields.append(VardokMemFieldOfColumn(c.Name, c.MetaType, c.Length));
    fields = VardokMemUniqueFields(fields);
    TDataHelperBase::TypeFields(fields, FFields);
    for (int i = 0; i < int(fields.size()); ++i) {
      made->Classes.push_back(VardokMemValueClass(fields.at(i).DataType));
      if (!TDataHelperBase::IsHiddenKeyField(fields.at(i).Name)) made->Kept.push_back(i);
    }
    const size_t headStart = FOut.size();
    Open('{');
    Key("Format");
    String("VardokMemTable", 14);
    Key("Version");
    Integer(1);
    Key("Fields");
    Open('[');
    for (int i : made->Kept) {
      const TVardokMemField& f = fields.at(i);
      Item();
      Open('{');
      Key("Name");
      String(ShownFieldName(f.Name));
      Key("Type");
      const char* type = VardokMemFieldTypeName(f.DataType);
      String(type, std::strlen(type));
      Key("Size");
      Integer(f.Size);
      Close('}');
    }
    Close(']');
    Key("Rows");
    Open('[');
    made->Head = FOut.substr(headStart);
    made->Fields = std::move(fields);
    layout = made;
    if (!columns.isEmpty()) {
      if (memo.Entries.size() < TRowsLayoutMemo::kMaxEntries) memo.Entries.emplace_back();
      TRowsLayoutMemo::TEntry& e = memo.Entries[memo.Next++ % TRowsLayoutMemo::kMaxEntries];
      e = {columns, FFields, FPretty, depth, layout};
    }
  }
  // The rows written in place: the breaks and indents Item, Open and Close would write.
  std::string ownRowBreak, ownValueBreak;
  const std::string_view rowBreak = FPretty ? LineBreak(FOpen.size() * kIndent, ownRowBreak) : std::string_view();
  const std::string_view valueBreak =
      FPretty ? LineBreak((FOpen.size() + 1) * kIndent, ownValueBreak) : std::string_view();
  const std::vector<int>& kept = layout->Kept;
  // A row's values are asked for in one call where the cursor hands them so.
  constexpr size_t kRowOnStack = 64;
  std::array<TVDOCursorValue, kRowOnStack> onStack;
  std::vector<TVDOCursorValue> onHeap(kept.size() > kRowOnStack ? kept.size() : 0);
  TVDOCursorValue* const row = onHeap.empty() ? onStack.data() : onHeap.data();
  char number[32];
  bool firstRow = true;
  while (ARows.Next()) {
    if (!firstRow) FOut += ',';
    firstRow = false;
    FOut += rowBreak;
    FOut += '[';
    const bool whole = ARows.RawRow(kept.data(), kept.size(), row);
    for (size_t k = 0; k < kept.size(); ++k) {
      const int i = kept[k];
      if (k > 0) FOut += ',';
      FOut += valueBreak;
      const TVDOCursorValue v = whole ? row[k] : ARows.Raw(i);
      const TVardokMemValueClass cls = layout->Classes[size_t(i)];
      if (v.Kind == TVDOCursorValue::vkNull) {
        FOut += "null";
      } else if (v.Kind == TVDOCursorValue::vkInteger && cls == TVardokMemValueClass::Integer) {
        Integer(v.Int);
      } else if (v.Kind == TVDOCursorValue::vkReal && cls == TVardokMemValueClass::Real && std::isfinite(v.Real)) {
        FOut.append(number, size_t(nlohmann::detail::to_chars(number, number + sizeof number, v.Real) - number));
      } else if (v.Kind == TVDOCursorValue::vkText && cls == TVardokMemValueClass::Text &&
                 VDOValidUtf8(v.Data, v.Size)) {
        String(v.Data, size_t(v.Size));
      } else if (v.Kind == TVDOCursorValue::vkBlob && cls == TVardokMemValueClass::Binary && v.Size > 0) {
        const QByteArray base64 = QByteArray::fromRawData(v.Data, v.Size).toBase64();
        String(base64.constData(), size_t(base64.size()));
      } else {
        AppendScalar(FOut, VardokMemJSONValue(ARows.Value(i), layout->Fields.at(i)));
      }
    }
    if (!kept.empty()) FOut += rowBreak;
    FOut += ']';
  }
  FOpen.back() = !firstRow;
  Close(']');
  Close('}');
}

QString TDataJSONWriter::Text() {
  while (!FOpen.empty()) Close(FOpen.size() == 3 ? ']' : '}');
  return QString::fromStdString(FOut);
}

QByteArray TDataJSONWriter::Bytes() {
  while (!FOpen.empty()) Close(FOpen.size() == 3 ? ']' : '}');
  return QByteArray(FOut.data(), qsizetype(FOut.size()));
}
