#pragma once

#include <QHash>
#include <QString>

namespace rtl {
class TComponent;
}

namespace vcl {

// The grid pack's own texts. Each has a resource name, the key under which the
// localiser's file holds its translations, and an English text used when no
// translation is loaded.
enum class CxText {
    NoDataToDisplay,
    InvalidInput,
    ValueOutOfBounds,
    InvalidDate,
    DeleteRecordQuestion,
    DeleteSelectedQuestion,
    FilterAll,
    FilterBlanks,
    FilterNonBlanks,
    SortAscending,
    SortDescending,
    ClearSorting,
    ClearFilter,
    SwitchOn,
    SwitchOff,
};

QString CxResourceName(CxText text);
QString CxDefaultText(CxText text);
// Every text in Portuguese, by resource name: the language a localiser of
// the system's own is given.
QHash<QString, QString> CxPortugueseTexts();
// The text in the language of the localiser that `context` reaches through its
// owners (the plug-in's own); the English text when there is none or it has
// no translation.
QString CxResourceString(CxText text, const rtl::TComponent* context = nullptr);

} // namespace vcl
