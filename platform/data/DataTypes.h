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

// How a value of each field type is held, aligned and written out: the one
// grouping of the types that fields, edits, grids and exports go by.
enum class TFieldFamily { Integer, Float, DateTime, Boolean, Blob, Text };

constexpr TFieldFamily FamilyOf(TFieldType type)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
    case ftShortint:
        return TFieldFamily::Integer;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
        return TFieldFamily::Float;
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
        return TFieldFamily::DateTime;
    case ftBoolean:
        return TFieldFamily::Boolean;
    case ftBlob:
    case ftGraphic:
    case ftBytes:
    case ftVarBytes:
        return TFieldFamily::Blob;
    default:
        return TFieldFamily::Text;
    }
}

// Integer and floating kinds: shown right-aligned.
constexpr bool IsNumericType(TFieldType type)
{
    return FamilyOf(type) == TFieldFamily::Integer || FamilyOf(type) == TFieldFamily::Float;
}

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

// Which columns a modify writes and what its WHERE asks of the stored row.
//  upWhereKeyOnly: the statement as written (FireDAC's default as well).
//  upWhereChanged: only the SET items of changed fields, and only where the
//  stored row still holds the old values of those fields.
//  upWhereAll: the stored row must still hold the old value of every field
//  that the update writes and compares (pfInWhere).
enum TUpdateMode { upWhereKeyOnly, upWhereChanged, upWhereAll };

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
