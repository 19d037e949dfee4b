#pragma once
// Object trees carried to and from files, the current user's registry settings
// and the clipboard. The operations are members of TV_Vardok (tv_vardok.h); this
// header adds the clipboard descriptions they answer and the object clipboard
// format.
//
// File loaders report layered errors: the error keeps the number of the first
// failure (3692 missing file, 1633 foreign file, 1627 newer file, 1631 damaged
// file) and carries one line per level, message 1686 "Unable to open file %s."
// being the outermost.
//
// Saving writes a temporary file beside the target and renames it over the old
// one only once everything is written, so a failed save never truncates a good
// file.

#include <QString>
#include <QtGlobal>

#include "framework/persistent/collection_options.h"
#include "framework/persistent/tv_vardok.h"

// What a paste or insert action on a target object may do.
enum TClipInsertOption : quint8 {
  tclpo_CopyClass,
  tclpo_PasteClass,
  tclpo_ReplaceItems,
  tclpo_AddItems,
  tclpo_AddNewElement,
  tclpo_InsertNewElement,
  tclpo_DeleteElement,
  tclpo_ExpandElement,
  tclpo_CollapseElement,
};
using TClipInsertOptions = TEnumSet<TClipInsertOption>;

// What a clipboard object of some class allows on a target object.
struct TTV_ClipboardInfo {
  TClipInsertOptions ClipboardInfo;
  quint16 ClassChangeMsg = 0;  // message id
  quint16 ItemsChangeMsg = 0;  // message id
  QString ItemClassName;
};

// The clipboard format under which objects are copied (a number of the range
// that registered formats use), and its MIME type on a desktop clipboard.
inline constexpr quint32 VardokObjectClipboardFormat = 0xC0D0;
inline constexpr char VardokObjectClipboardMimeType[] = "application/x-vardok-object";
// The MIME type of any clipboard format number.
QString VardokClipboardMimeType(quint32 format);
