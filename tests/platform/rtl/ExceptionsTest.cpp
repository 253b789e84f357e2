/*
 * Checks the exception classes and the scoped format settings. The exceptions are thrown and
 * caught through the common base, and the tests look at what survives the trip: the message, the
 * concrete type and the SQL state. The settings test walks into two nested scopes and out again.
 */
#include "support/QtPrinters.h"

#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"

#include <gtest/gtest.h>

using namespace rtl;

namespace {

TEST(Exceptions, MessageWhatAndClassName)
{
    Exception e(QStringLiteral("Preço inválido"));
    EXPECT_EQ(e.Message(), QStringLiteral("Preço inválido"));
    // what() gives the message as UTF-8, so each accented letter here takes two bytes.
    EXPECT_STREQ(e.what(), "Pre\xc3\xa7o inv\xc3\xa1lido");
    e.SetMessage(QStringLiteral("outro"));
    // The text behind what() has to follow SetMessage, not keep the first message.
    EXPECT_STREQ(e.what(), "outro");
    EXPECT_EQ(e.ClassName(), QStringLiteral("Exception"));

    const std::pair<QString, QString> names[] = {
        {EAbort().ClassName(), QStringLiteral("EAbort")},
        {EConvertError(QString()).ClassName(), QStringLiteral("EConvertError")},
        {EVariantError(QString()).ClassName(), QStringLiteral("EVariantError")},
        {EDatabaseError(QString()).ClassName(), QStringLiteral("EDatabaseError")},
    };
    for (const auto& [actual, expected] : names)
        EXPECT_EQ(actual, expected);
}

TEST(Exceptions, AbortThrowsTheSilentException)
{
    try {
        Abort();
        FAIL() << "no exception";
    } catch (const Exception& e) {
        // The catch is by reference, which keeps the concrete type. A catch by value would slice
        // it off.
        EXPECT_NE(dynamic_cast<const EAbort*>(&e), nullptr);
        EXPECT_EQ(e.Message(), QStringLiteral("Operation aborted"));
    }
}

TEST(Exceptions, DatabaseErrorCarriesTheSqlState)
{
    try {
        throw EDatabaseError(QStringLiteral("ORA-20001: sem saldo"), QStringLiteral("P0001"));
    } catch (const Exception& e) {
        const auto* db = dynamic_cast<const EDatabaseError*>(&e);
        ASSERT_NE(db, nullptr);
        EXPECT_EQ(db->SqlState(), QStringLiteral("P0001"));
        EXPECT_EQ(db->Message(), QStringLiteral("ORA-20001: sem saldo"));
    }
    EXPECT_EQ(EDatabaseError(QStringLiteral("x")).SqlState(), QString());
}

TEST(FormatSettings, DefaultsAndScopes)
{
    // Read before a scope opens. The later checks call the function again, since another object
    // may be active by then.
    const TFormatSettings& defaults = ActiveFormatSettings();
    EXPECT_EQ(defaults.DecimalSeparator, u',');
    EXPECT_EQ(defaults.ThousandSeparator, u'.');
    EXPECT_EQ(defaults.DateSeparator, u'/');
    EXPECT_EQ(defaults.ShortDateFormat, QStringLiteral("dd/mm/yyyy"));

    TFormatSettings outer;
    outer.DecimalSeparator = u'.';
    TFormatSettings inner;
    inner.DecimalSeparator = u'#';
    {
        ScopedFormatSettings a(outer);
        EXPECT_EQ(ActiveFormatSettings().DecimalSeparator, u'.');
        {
            ScopedFormatSettings b(inner);
            EXPECT_EQ(ActiveFormatSettings().DecimalSeparator, u'#');
        }
        // The inner scope restores the settings that were active when it began, not the defaults.
        EXPECT_EQ(ActiveFormatSettings().DecimalSeparator, u'.');
    }
    EXPECT_EQ(ActiveFormatSettings().DecimalSeparator, u',');
}

} // namespace
