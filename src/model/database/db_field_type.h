#pragma once
// Column types of the database framework: the type a column was found to have in
// a result set, and the type a statement parameter is bound with; and the kinds of
// the table model's fields, which the gateway reads and writes values by.

#include <QtGlobal>

enum TFieldType : quint8 {
  ftUnknown = 0,
  ftString,
  ftSmallint,
  ftInteger,
  ftWord,
  ftBoolean,
  ftFloat,
  ftCurrency,
  ftBCD,
  ftDate,
  ftTime,
  ftDateTime,
  ftBytes,
  ftVarBytes,
  ftAutoInc,
  ftBlob,
  ftMemo,
  ftGraphic,
  ftFmtMemo,
  ftParadoxOle,
  ftDBaseOle,
  ftTypedBinary,
  ftCursor,
  ftFixedChar,
  ftWideString,
  ftLargeint,
  ftADT,
  ftArray,
  ftReference,
  ftDataSet,
  ftOraBlob,
  ftOraClob,
  ftVariant,
  ftInterface,
  ftIDispatch,
  ftGuid,
  ftTimeStamp,
  ftFMTBcd,
  ftFixedWideChar,
  ftWideMemo,
  ftOraTimeStamp,
  ftOraInterval,
  ftLongWord,
  ftShortint,
  ftByte,
  ftExtended,
  ftConnection,
  ftParams,
  ftStream,
  ftTimeStampOffset,
  ftObject,
  ftSingle,
};

// The kind of a field; it follows from the field's type letter, length and decimals
// (model/tables/field_def.h).
enum TVardokFieldType : quint8 {
  vardft_Text = 0,
  vardft_Int = 1,
  vardft_Double = 2,
  vardft_Date = 3,
  vardft_TimeStamp = 4,
  vardft_Blob = 5,
  vardft_Memo = 6,
  vardft_Unknown = 7,
};
