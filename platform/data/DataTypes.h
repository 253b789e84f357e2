#pragma once

#include <QFlags>

namespace data {

// Delphi's field types; the layer maps PostgreSQL types onto a stable few:
// numeric and floats -> ftFloat, integer kinds -> ftInteger, text kinds ->
// ftString, date/timestamp -> ftDateTime, bytea -> ftBlob, bool -> ftBoolean.
enum TFieldType {
    ftUnknown,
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
    ftLargeint,
    ftWideString,
    ftTimeStamp,
    ftFMTBcd,
    ftShortint,
    ftWideMemo
};

enum TDataSetState {
    dsInactive,
    dsBrowse,
    dsEdit,
    dsInsert,
    dsSetKey,
    dsCalcFields,
    dsFilter,
    dsNewValue,
    dsOldValue
};

enum TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc };

enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

enum TUpdateKind { ukModify, ukInsert, ukDelete };

enum TLocateOption { loCaseInsensitive = 0x1, loPartialKey = 0x2 };
Q_DECLARE_FLAGS(TLocateOptions, TLocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TLocateOptions)

enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

// FireDAC's provider flags of a field: written by updates, part of the
// WHERE of updates, part of the key.
enum TProviderFlag { pfInUpdate = 0x1, pfInWhere = 0x2, pfInKey = 0x4, pfHidden = 0x8 };
Q_DECLARE_FLAGS(TProviderFlags, TProviderFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TProviderFlags)

} // namespace data
