// TV_Vardok: object trees to and from files, the user registry and the clipboard.

#include "framework/persistent/vardok_files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "framework/persistent/vardok_loaded.h"

namespace {

// The platform's file errors: "Cannot create file "x". <reason>".
EVardokError FileError(const QString& What, const QString& FileName, const QString& Reason) {
  return EVardokError::CreateStr(QStringLiteral("%1 \"%2\". %3").arg(What, FileName, Reason),
                                 EC_IOError);
}

// Steps common to the file loaders: a missing file is message 3692; the whole
// file is read into a stream.
void ReadWholeFile(const QString& FileName, TVardokStream& S) {
  if (!QFileInfo(FileName).isFile()) throw EVardokError::CreateResFmt(3692, {FileName});
  QFile f(FileName);
  if (!f.open(QIODevice::ReadOnly))
    throw FileError(QStringLiteral("Cannot open file"), FileName, f.errorString());
  QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError)
    throw FileError(QStringLiteral("Cannot read file"), FileName, f.errorString());
  S.SetData(bytes);
}

// A failure of the stream loader: the header errors (newer version, foreign
// file) pass unchanged, any other one gains the line of message 1631.
template <class F>
void LoadWithBadBlockLine(F&& Load) {
  try {
    Load();
  } catch (const EVardokError& e) {
    if (e.VDError() == 1627 || e.VDError() == 1633) throw;
    RaiseWrappedErrorRes(e, 1, 1631);
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 1, 1631);
  }
}

// Wraps any failure of the loader with message 1686 and the file name.
template <class F>
void LoadWithFileLine(const QString& FileName, F&& Load) {
  try {
    Load();
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 2, 1686, {FileName});
  }
}

// Clears the object's load shadow link when a read ends, also on failure.
class TShadowScope {
 public:
  TShadowScope(TV_VardokLoaded*& Field, TV_VardokLoaded* Shadow) : FField(Field) { FField = Shadow; }
  ~TShadowScope() { FField = nullptr; }
  TShadowScope(const TShadowScope&) = delete;
  TShadowScope& operator=(const TShadowScope&) = delete;

 private:
  TV_VardokLoaded*& FField;
};

// A deep copy makes its child objects blank: the copied shadow nodes get the
// class ids of the nodes they were copied from (the copy has the same shape).
void CopyLoadedClassIDs(const TV_Vardok& Source, TV_Vardok& Dest) {
  const qint32 n = std::min(Source.Count(), Dest.Count());
  for (qint32 i = 0; i < n; ++i) {
    const auto* s = dynamic_cast<const TV_VardokLoaded*>(Source.At(i));
    auto* d = dynamic_cast<TV_VardokLoaded*>(Dest.At(i));
    if (!s || !d) continue;
    d->LoadedVardokClassID = s->LoadedVardokClassID;
    CopyLoadedClassIDs(*s, *d);
  }
}

[[noreturn]] void RaiseBadBlock() { throw EVardokError::CreateRes(1631); }

// The user class name of a class, read from a temporary object of it.
QString UserClassNameOf(TV_VardokClass Class) {
  return TV_Vardok::CreateRoot(Class)->GetUserClassName();
}

}  // namespace

QString VardokClipboardMimeType(quint32 format) {
  if (format == VardokObjectClipboardFormat) return QString::fromLatin1(VardokObjectClipboardMimeType);
  return QStringLiteral("application/x-vardok-format-%1").arg(format);
}

// ---- Files ------------------------------------------------------------------------------------

void TV_Vardok::SaveVardokClassToFile(const QString& AFileName) {
  // The whole stream is made first: a tree that cannot be written leaves the file alone.
  TVardokStream S;
  SaveVardokClassToStream(S);
  QSaveFile f(AFileName);
  if (!f.open(QIODevice::WriteOnly))
    throw FileError(QStringLiteral("Cannot create file"), AFileName, f.errorString());
  if (f.write(S.Data()) != S.Size()) {
    const QString reason = f.errorString();
    f.cancelWriting();
    throw FileError(QStringLiteral("Cannot write file"), AFileName, reason);
  }
  if (!f.commit()) throw FileError(QStringLiteral("Cannot write file"), AFileName, f.errorString());
}

void TV_Vardok::LoadVardokClassFromFile(const QString& AFileName, bool CheckHeader) {
  SetClassFileName(AFileName);
  LoadWithFileLine(AFileName, [&] {
    TVardokStream S;
    ReadWholeFile(AFileName, S);
    if (CheckHeader)
      if (auto* vs = dynamic_cast<IVardokStream*>(this)) {
        quint16 oldStreamClassID = 0;
        const TSTMIdf idf = vs->GetStmIdf(oldStreamClassID);
        if (!idf.IsEmpty()) {
          try {
            S.CheckStream(idf);
          } catch (const std::exception& e) {
            RaiseWrappedErrorRes(e, 2, 1629, {AFileName});
          }
        }
      }
    LoadWithBadBlockLine([&] { LoadVardokClassFromStream(S); });
  });
}

void TV_Vardok::LoadAbstractVardokClassFromFile(const QString& FileName, qint32 StreamClassID,
                                                quint8 MinVHi, quint8 MinVLo) {
  SetClassFileName(FileName);
  LoadWithFileLine(FileName, [&] {
    TVardokStream S;
    ReadWholeFile(FileName, S);
    LoadWithBadBlockLine(
        [&] { LoadAbstractVardokClassFromStream(S, StreamClassID, MinVHi, MinVLo); });
  });
}

void TV_Vardok::LoadAbstractVardokClassFromStream(TVardokStream& S, qint32 StreamClassID,
                                                  quint8 MinVHi, quint8 MinVLo) {
  TSReader R(S);
  if (StreamClassID != 0) {
    if (R.ReadInt16() != StreamClassID) RaiseBadBlock();
    const qint16 idLength = R.ReadInt16();
    if (idLength < 0) RaiseBadBlock();
    R.Skip(idLength);
    const quint8 vHi = R.ReadByte();
    const quint8 vLo = R.ReadByte();
    if (vHi < MinVHi || vLo < MinVLo) RaiseBadBlock();
  }
  if (R.ReadByte() != 1) RaiseBadBlock();
  std::unique_ptr<TV_VardokLoaded> shadow = TV_VardokLoaded::NewShadow();
  TShadowScope scope(FLoadedVardok, shadow.get());
  shadow->TVLoad(R);
  // The copy would take the shadow's (empty) file name: the object keeps its own.
  const QString fileName = GetClassFileName();
  AssignClass(shadow.get());
  CopyLoadedClassIDs(*shadow, *this);
  SetClassFileName(fileName);
}

bool TV_Vardok::LoadVardokClassFromString(const QString& AString) {
  if (AString.isEmpty()) return false;
  // Each character carries one byte of the stream; Latin-1 keeps all 256 values.
  TVardokStream S(AString.toLatin1());
  LoadVardokClassFromStream(S);
  return true;
}

// ---- User registry ------------------------------------------------------------------------------

void TV_Vardok::SaveVardokClassToStreamRegistry(const QString& Path, const QString& Section,
                                                const QString& Ident) {
  TVardokStream S;
  SaveVardokClassToStream(S);
  RegWriteStream(Path, Section, Ident, S.Data());
}

bool TV_Vardok::LoadVardokClassFromStreamRegistry(const QString& Path, const QString& Section,
                                                  const QString& Ident) {
  QByteArray bytes;
  if (RegReadStream(Path, Section, Ident, bytes) <= 0) return false;
  TVardokStream S(bytes);
  LoadVardokClassFromStream(S);
  return true;
}

void TV_Vardok::SaveToUserRegistry(const QString& ASectionName, const QString& AIdent) {
  RegWriteString(QString(), ASectionName, AIdent, SaveToClassXMLString());
}

bool TV_Vardok::LoadFromUserRegistry(const QString& ASectionName, const QString& AIdent) {
  const QString xml = RegReadString(QString(), ASectionName, AIdent, QString());
  if (xml.isEmpty()) return false;
  try {
    LoadFromClassXMLString(xml);
  } catch (...) {
    // A value that does not load is as good as none.
    return false;
  }
  return true;
}

// ---- Clipboard ------------------------------------------------------------------------------------

void TV_Vardok::CopyToClipboard() {
  TVardokStream S;
  {
    TSWriter W(S);
    TVStore(W);
  }
  S.CopyToClipboardFormat(VardokObjectClipboardFormat, true);
}

void TV_Vardok::GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo.ClipboardInfo = {tclpo_CopyClass};
  ClipboardInfo.ClassChangeMsg = 0;
  ClipboardInfo.ItemsChangeMsg = 0;
  ClipboardInfo.ItemClassName.clear();
  TCollectionOptions options;
  GetCollectionClassInfo(options);
  if (options.CollectionClass) {
    if (options.MaxItemCount == 0 && ClipboardClass == ClassType())
      ClipboardInfo.ClipboardInfo = {tclpo_CopyClass, tclpo_ReplaceItems, tclpo_AddItems};
    if (options.MaxItemCount == 0 || Count() < options.MaxItemCount) {
      if (ClipboardClass == options.CollectionClass)
        ClipboardInfo.ClipboardInfo.Include(tclpo_AddItems);
      ClipboardInfo.ClipboardInfo.Include(tclpo_AddNewElement);
      ClipboardInfo.ItemsChangeMsg = options.PropsMsg;
      ClipboardInfo.ItemClassName = UserClassNameOf(options.CollectionClass);
    }
    return;
  }
  if (ClipboardClass == ClassType())
    ClipboardInfo.ClipboardInfo = {tclpo_CopyClass, tclpo_PasteClass};
  ClipboardInfo.ClassChangeMsg = GetClassChangeMsg();
  if (ParentVardok && ParentVardok->TreeViewUI_HasConnection()) {
    TCollectionOptions parent;
    ParentVardok->GetCollectionClassInfo(parent);
    if (parent.CollectionClass == ClassType()) {
      if (parent.MaxItemCount == 0 || ParentVardok->Count() < parent.MaxItemCount) {
        ClipboardInfo.ClipboardInfo.Include(tclpo_AddNewElement);
        ClipboardInfo.ClipboardInfo.Include(tclpo_InsertNewElement);
      }
      if (ParentVardok->Count() > parent.MinItemCount)
        ClipboardInfo.ClipboardInfo.Include(tclpo_DeleteElement);
      ClipboardInfo.ItemsChangeMsg = parent.PropsMsg;
    }
  }
  ClipboardInfo.ItemClassName = GetUserClassName();
}

void TV_Vardok::CheckBasicClipboardInfo(TV_VardokClass ClipboardClass, quint16 PastePropertiesMsg,
                                        TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo.ClipboardInfo = ClipboardClass == ClassType()
                                    ? TClipInsertOptions{tclpo_CopyClass, tclpo_PasteClass}
                                    : TClipInsertOptions{tclpo_CopyClass};
  ClipboardInfo.ClassChangeMsg = PastePropertiesMsg;
  ClipboardInfo.ItemsChangeMsg = 0;
  ClipboardInfo.ItemClassName = GetUserClassName();
  if (CollectionClassType() || !ParentVardok || !ParentVardok->TreeViewUI_HasConnection()) return;
  TCollectionOptions parent;
  ParentVardok->GetCollectionClassInfo(parent);
  if (parent.CollectionClass != ClassType()) return;
  ClipboardInfo.ClipboardInfo.Include(tclpo_AddNewElement);
  ClipboardInfo.ClipboardInfo.Include(tclpo_InsertNewElement);
  if (ParentVardok->Count() > parent.MinItemCount)
    ClipboardInfo.ClipboardInfo.Include(tclpo_DeleteElement);
}

void TV_Vardok::CheckCollectionClipboardInfo(TV_VardokClass ClipboardClass,
                                             TV_VardokClass CollectionClass,
                                             const QString& ItemClassName, quint16 ChangeItemsMsg,
                                             TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo.ClipboardInfo =
      ClipboardClass == ClassType()
          ? TClipInsertOptions{tclpo_CopyClass, tclpo_ReplaceItems, tclpo_AddItems}
          : TClipInsertOptions{tclpo_CopyClass};
  if (ClipboardClass == CollectionClass) ClipboardInfo.ClipboardInfo.Include(tclpo_AddItems);
  if (CollectionClassType()) ClipboardInfo.ClipboardInfo.Include(tclpo_AddNewElement);
  ClipboardInfo.ClassChangeMsg = 0;
  ClipboardInfo.ItemsChangeMsg = ChangeItemsMsg;
  ClipboardInfo.ItemClassName = ItemClassName;
}

void TV_Vardok::ExecutePasteFromClipboard(const TV_Vardok* ClipClass,
                                          TClipInsertOption InsertOption) {
  if (!ClipClass) return;
  switch (InsertOption) {
    case tclpo_PasteClass:
      AssignClass(ClipClass);
      AfterNewUserCollectionItem();
      return;
    case tclpo_ReplaceItems:
      AssignClass(ClipClass);
      return;
    case tclpo_AddItems:
      break;
    default:
      return;
  }
  if (!BeforeUserAddCollectionItem()) return;
  const TV_VardokClass itemClass = CollectionClassType();
  // A collection that takes items of any class keeps each pasted item's own
  // class; made as plain objects they would lose it at the next save.
  auto addCopy = [&](const TV_Vardok* Source) {
    const TV_VardokClass cls =
        itemClass && itemClass != TV_Vardok::StaticClass() ? itemClass : Source->ClassType();
    InitVardokClass(cls, 0, Count() + 1);
    auto* item = static_cast<TV_Vardok*>(FItems.back().get());
    item->AssignClass(Source);
    item->AfterAddCollectionItem();
    item->AfterNewUserCollectionItem();
  };
  if (ClipClass->ClassType() == ClassType()) {
    // By the count at the start: pasting a collection into itself doubles it once.
    const qint32 n = ClipClass->Count();
    for (qint32 i = 0; i < n; ++i)
      if (const TV_Vardok* source = ClipClass->CollectionItemClass(i)) addCopy(source);
  } else if (BeforeUserDuplicateCollectionItem(const_cast<TV_Vardok*>(ClipClass))) {
    addCopy(ClipClass);
  }
}
