#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace lang {
class TsiLang;
class TsiLangDispatcher;
} // namespace lang

namespace rtl {
class TComponent;
}

namespace kalder2 {

// The library's language switch (DataModule_Library.siLangDispatcher_Main),
// found through the application that owns `from`; nullptr when the
// application has no data module (the tables then keep Portuguese).
lang::TsiLangDispatcher* DespachanteIdiomas(const rtl::TComponent* from);

// A window's text table with its texts IDS_0, IDS_1 ... (Portuguese,
// Spanish, English each), attached to the library's language switch.
lang::TsiLang* CriaTabelaIdiomas(
    rtl::TComponent* janela, const QString& nome, const QList<QStringList>& textos);

} // namespace kalder2
