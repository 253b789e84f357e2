/*
 * Compares the program's own case conversion with that of the connected PostgreSQL server. One
 * string collects letters from several Unicode ranges, the server and the program both convert it,
 * and the results are compared position by position.
 */
#include "support/QtPrinters.h"

#include "rtl/SysUtils.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace rtl;

namespace {

// AnsiUpperCase/AnsiLowerCase must agree with the database's upper()/lower(),
// so that a search typed in the program finds what the server compares.
class CaseMappingDatabaseTest : public testsupport::DatabaseTest
{
protected:
    // Sends the text as a bound parameter in UTF-8, so no quoting is needed. A failed query is
    // recorded as a test failure and gives an empty string.
    QString Query(const char* sql, const QString& text)
    {
        // Must live until the call returns, since values points into it.
        const QByteArray utf8 = text.toUtf8();
        const char* values[] = {utf8.constData()};
        PGresult* r = PQexecParams(conn(), sql, 1, nullptr, values, nullptr, nullptr, 0);
        QString result;
        if (PQresultStatus(r) == PGRES_TUPLES_OK)
            result = QString::fromUtf8(PQgetvalue(r, 0, 0));
        else
            ADD_FAILURE() << PQresultErrorMessage(r);
        PQclear(r);
        return result;
    }
};

TEST_F(CaseMappingDatabaseTest, AgreesWithUpperAndLower)
{
    QString letters;
    const std::pair<char32_t, char32_t> ranges[] = {{0x41, 0x5A}, {0x61, 0x7A}, {0xB5, 0xB5}, {0xC0, 0x24F},
        {0x391, 0x3C9}, {0x400, 0x45F}, {0x1E00, 0x1EFF}};
    for (const auto& [first, last] : ranges) {
        // These ranges lie below U+10000, so a letter takes one QString position.
        for (char32_t c = first; c <= last; ++c)
            letters += QString::fromUcs4(&c, 1);
    }
    letters += QStringLiteral("ßﬁ€ªº");
    const QString upper = Query("SELECT upper($1::text)", letters);
    const QString lower = Query("SELECT lower($1::text)", letters);
    // A mapping that changed the length, such as ß to SS, would shift all later positions, so
    // equal sizes come first.
    ASSERT_EQ(upper.size(), letters.size());
    ASSERT_EQ(lower.size(), letters.size());
    const QString ourUpper = AnsiUpperCase(letters);
    const QString ourLower = AnsiLowerCase(letters);
    for (qsizetype i = 0; i < letters.size(); ++i) {
        EXPECT_EQ(ourUpper.at(i), upper.at(i)) << "upper of U+" << std::hex << int(letters.at(i).unicode());
        EXPECT_EQ(ourLower.at(i), lower.at(i)) << "lower of U+" << std::hex << int(letters.at(i).unicode());
    }
    EXPECT_EQ(AnsiUpperCase(QStringLiteral("ação")), Query("SELECT upper($1::text)", QStringLiteral("ação")));
}

} // namespace
