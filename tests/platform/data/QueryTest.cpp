/*
 * Runs queries through TQuery on a live PostgreSQL session and checks what comes back: fields and
 * their types, navigation, parameters, errors, and the traffic a statement causes. The tests lean
 * on the fixture's public.item table, whose three rows have ids 1 to 3, so expected counts and
 * values follow from that data and from what a test itself wrote before. Parameters are set before
 * Open, ExecSQL or Execute, and fields are read from the current record after Open. Where the cost
 * matters, conn() gives the raw connection, on which the statements and round trips of a single
 * call are counted. The last two groups cover text holding a NUL and one statement run for many
 * rows.
 */
#include "DataFixture.h"
#include "support/CaseName.h"
#include "support/Wire.h"

#include "data/DataSource.h"
#include "data/Field.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

using namespace data;
using datatest::DataTest;

class QueryTest : public DataTest
{
};

TEST_F(QueryTest, OpensWithUpperCaseFieldsFoundCaseInsensitively)
{
    TQuery* q = query(
        "select id, nome, qtde, valor, data, foto, ativo, 'x' \"Mixed\" from public.item order by id");
    q->Open();
    EXPECT_TRUE(q->Active());
    EXPECT_EQ(q->RecordCount(), 3);
    // PostgreSQL folds unquoted names to lower case, and the fields show them in upper case. The
    // quoted "Mixed" keeps its spelling, so a name that already has capitals must not be folded.
    EXPECT_EQ(
        q->FieldNames(), QStringList({"ID", "NOME", "QTDE", "VALOR", "DATA", "FOTO", "ATIVO", "Mixed"}));
    // This compares pointers: both spellings must lead to the same field object, not to two equal
    // ones.
    EXPECT_EQ(q->FieldByName("Nome"), q->FieldByName("NOME"));
    // FindField answers a missing name with null, while FieldByName raises an error that names the
    // field.
    EXPECT_EQ(q->FindField("nothing"), nullptr);
    try {
        q->FieldByName("nothing");
        FAIL() << "no error for a missing field";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("Field 'nothing' not found")) << e.Message().toStdString();
    }
}

// The expression is spliced into a select as its one column, so it must be valid there without a
// FROM of its own.
struct TypeCase
{
    const char* expression;
    TFieldType type;
    const char* className;
};

class QueryFieldTypes : public QueryTest, public ::testing::WithParamInterface<TypeCase>
{
};

TEST_P(QueryFieldTypes, MapsPostgreSqlTypesStably)
{
    TQuery* q = query(QStringLiteral("select %1 v from dual").arg(QString::fromUtf8(GetParam().expression)));
    q->Open();
    EXPECT_EQ(q->Fields(0)->DataType(), GetParam().type);
    EXPECT_EQ(q->Fields(0)->ClassName().toStdString(), GetParam().className);
}

// Several server types share one field class: count(*) is an int8 on the server and still comes as
// an integer field. varchar2 and sysdate are Oracle spellings, so those two cases pass only once
// the statement has been translated. The doubled backslash leaves '\x01' in the SQL, the hex form
// of a one-byte bytea.
INSTANTIATE_TEST_SUITE_P(Types, QueryFieldTypes,
    ::testing::Values(TypeCase{"1.5::numeric", ftFloat, "TFloatField"},
        TypeCase{"1.5::float8", ftFloat, "TFloatField"}, TypeCase{"1::int2", ftInteger, "TIntegerField"},
        TypeCase{"1::int4", ftInteger, "TIntegerField"}, TypeCase{"count(*)", ftInteger, "TIntegerField"},
        TypeCase{"'a'::text", ftString, "TStringField"},
        TypeCase{"'a'::varchar(3)", ftString, "TStringField"},
        TypeCase{"'a'::char(2)", ftString, "TStringField"},
        TypeCase{"'a'::varchar2(5)", ftString, "TStringField"},
        TypeCase{"now()::timestamp", ftDateTime, "TDateTimeField"},
        TypeCase{"now()", ftDateTime, "TDateTimeField"},
        TypeCase{"current_date", ftDateTime, "TDateTimeField"},
        TypeCase{"sysdate", ftDateTime, "TDateTimeField"}, TypeCase{"'\\x01'::bytea", ftBlob, "TBlobField"},
        TypeCase{"true", ftBoolean, "TBooleanField"}));

TEST_F(QueryTest, ReadsValuesWithoutLocaleAndNullAsZeroOrEmpty)
{
    TQuery* q = query("select * from public.item order by id");
    q->Open();
    // Size is the declared length of the column, not that of the value: "Arroz" has 5 characters
    // and Size still gives 40.
    EXPECT_EQ(q->FieldByName("NOME")->Size(), 40);
    EXPECT_DOUBLE_EQ(q->FieldByName("VALOR")->AsFloat(), 12.5);
    // The text form uses a decimal comma whatever the locale of the machine, while AsFloat gives
    // the plain number.
    EXPECT_EQ(q->FieldByName("VALOR")->AsString(), "12,5");
    EXPECT_EQ(q->FieldByName("QTDE")->AsInteger(), 10);
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 1);
    // A TDateTime counts days, with the time as a fraction of one, so date and time can simply be
    // added: 10:20:30 is 37230 of 86400 seconds, about 0.4309.
    EXPECT_DOUBLE_EQ(q->FieldByName("DATA")->AsDateTime().Value,
        (rtl::EncodeDate(2024, 3, 5) + rtl::EncodeTime(10, 20, 30, 0)).Value);
    EXPECT_EQ(q->FieldByName("DATA")->AsString(), "05/03/2024 10:20:30");
    EXPECT_EQ(q->FieldByName("FOTO")->AsBytes(), QByteArray("\x01\x02"));
    EXPECT_TRUE(q->FieldByName("ATIVO")->AsBoolean());
    q->Next();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), QString::fromUtf8("Feijão"));
    // The second row holds the nulls. The typed reads turn them into 0, an empty text or empty
    // bytes, so code that must tell a null from a stored zero has to ask IsNull.
    EXPECT_TRUE(q->FieldByName("QTDE")->IsNull());
    EXPECT_EQ(q->FieldByName("QTDE")->AsInteger(), 0);
    EXPECT_EQ(q->FieldByName("QTDE")->AsString(), "");
    EXPECT_DOUBLE_EQ(q->FieldByName("DATA")->AsDateTime().Value, 0.0);
    // Value() keeps the null that AsDateTime flattens to 0.0.
    EXPECT_TRUE(q->FieldByName("DATA")->Value().IsNull());
    EXPECT_TRUE(q->FieldByName("FOTO")->AsBytes().isEmpty());
    q->Next();
    EXPECT_DOUBLE_EQ(q->FieldByName("VALOR")->AsFloat(), 0.0);
    EXPECT_FALSE(q->FieldByName("ATIVO")->AsBoolean());
}

TEST_F(QueryTest, DisplayTextFollowsDisplayFormat)
{
    TQuery* q = query("select 1234.5::numeric v, 0.125::numeric w, timestamp '2024-03-05 10:20:30' d, "
                      "timestamp '2024-03-05' m, null::numeric n from dual");
    q->Open();
    EXPECT_EQ(q->FieldByName("V")->DisplayText(), "1234,5");
    // In the format the comma asks for thousands separators and the point marks the decimals. The
    // output uses the Brazilian signs, so 1234.5 becomes "1.234,50".
    q->FieldByName("V")->SetDisplayFormat(",0.00");
    EXPECT_EQ(q->FieldByName("V")->DisplayText(), "1.234,50");
    q->FieldByName("W")->SetDisplayFormat("0.00");
    // 0.125 is exact in binary, so this is a true tie between 0,12 and 0,13: it must round away
    // from zero, where rounding half to even would give 0,12.
    EXPECT_EQ(q->FieldByName("W")->DisplayText(), "0,13");
    EXPECT_EQ(q->FieldByName("D")->DisplayText(), "05/03/2024 10:20:30");
    // With no format set, a timestamp at midnight shows its date alone.
    EXPECT_EQ(q->FieldByName("M")->DisplayText(), "05/03/2024");
    q->FieldByName("D")->SetDisplayFormat("dd/mm/yyyy");
    EXPECT_EQ(q->FieldByName("D")->DisplayText(), "05/03/2024");
    q->FieldByName("N")->SetDisplayFormat(",0.00");
    // A null stays empty even under a format that would write a zero as "0,00".
    EXPECT_EQ(q->FieldByName("N")->DisplayText(), "");
}

TEST_F(QueryTest, NavigatesWithEofAndBof)
{
    TQuery* q = query("select id from public.item order by id");
    q->Open();
    EXPECT_TRUE(q->Bof());
    EXPECT_FALSE(q->Eof());
    QList<int> seen;
    // Eof turns true when Next finds no further record, not on reaching the last one. That is why
    // the loop still sees record 3, and why record 3 is still current after it.
    for (q->First(); !q->Eof(); q->Next())
        seen << q->FieldByName("ID")->AsInteger();
    EXPECT_EQ(seen, QList<int>({1, 2, 3}));
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 3);
    q->Prior();
    EXPECT_EQ(q->RecNo(), 2);
    // From record 2 the first call reaches record 1; the second has nowhere to go, so Bof is true
    // and record 1 stays current.
    q->Prior();
    q->Prior();
    EXPECT_TRUE(q->Bof());
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 1);
    q->Last();
    // Last sets Eof at once, without a further Next.
    EXPECT_TRUE(q->Eof());
    // MoveBy returns the signed distance moved: from record 3 to record 1 is -2.
    EXPECT_EQ(q->MoveBy(-2), -2);
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 1);
    // Record numbers count from 1, so 3 is the last record here.
    q->SetRecNo(3);
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 3);
}

TEST_F(QueryTest, AnEmptyResultIsEmptyAtEofAndBof)
{
    TQuery* q = query("select id from public.item where 1 = 0");
    q->Open();
    EXPECT_TRUE(q->IsEmpty());
    EXPECT_TRUE(q->Eof());
    EXPECT_TRUE(q->Bof());
    EXPECT_EQ(q->RecordCount(), 0);
    // With no current record a field can still be found and reads as null; it does not raise an
    // error.
    EXPECT_TRUE(q->FieldByName("ID")->IsNull());
    q->Next();
    EXPECT_TRUE(q->Eof());
}

TEST_F(QueryTest, ParamByNameSetsEveryOccurrence)
{
    // The marker appears as :ID, :id and :Id, and names match without regard to case, so this is
    // one parameter. With 2 bound, only row 2 passes: 2 = 2, and 2 + 1 = 2 + 1 with 2 > 0.
    TQuery* q = query("select count(*) c from public.item where id = :ID or (id + 1 = :id + 1 and :Id > 0)");
    EXPECT_EQ(q->ParamCount(), 1);
    q->ParamByName("id")->SetAsInteger(2);
    q->Open();
    EXPECT_EQ(q->FieldByName("C")->AsInteger(), 1);
}

// A statement of many markers, each bound by its name in any case: the
// values come out in marker order, a repeated name binds once.
TEST_F(QueryTest, ManyMarkersBindByNameInTheirOrder)
{
    QStringList termos;
    for (int i = 0; i < 300; ++i)
        termos << QStringLiteral(":V%1").arg(i);
    TQuery* q = query(QStringLiteral("select ") + termos.join(QStringLiteral(" + "))
        + QStringLiteral(" + :v0 + :Nada_Ligado * 0 s from dual"));
    // V0 to V299 make 300 names and Nada_Ligado one more; the second :v0 adds none.
    ASSERT_EQ(q->ParamCount(), 301);
    for (int i = 0; i < 300; ++i)
        q->ParamByName(QStringLiteral("v%1").arg(i))->SetAsInteger(i);
    q->Open();
    // NULL * 0 is NULL, and one NULL term makes the whole sum NULL, so a single unbound marker is
    // enough to show here.
    EXPECT_TRUE(q->FieldByName("S")->IsNull()) << "an unbound marker is NULL";
    q->Close();
    // The 300 values bound earlier outlast Close, so only the one left out needs setting before
    // the query is opened again.
    q->ParamByName("NADA_LIGADO")->SetAsInteger(5);
    q->Open();
    // The sum of 0 to 299 is 44850; the repeated :v0 adds 0 and 5 * 0 adds nothing.
    EXPECT_EQ(q->FieldByName("S")->AsInteger(), 299 * 300 / 2);
}

// A few parameters are looked through, many through a table: both find the
// same, the first of a repeated name winning.
TEST(ParamsTest, FindEachFindsWhatFindParamFinds)
{
    for (int extras : {0, 20}) {
        SCOPED_TRACE(extras);
        // "codigo" repeats "Codigo" in another case, and "Ação" has letters outside ASCII, which
        // both ways of searching must compare alike.
        QStringList todos{"Codigo", "NOME", "codigo", "Ação"};
        for (int i = 0; i < extras; ++i)
            todos << QStringLiteral("Extra%1").arg(i);
        TParams params;
        params.SetNames(todos);
        // "falta" and the empty name are not among the parameters. The results come back in the
        // order asked, one per name, with null for a name not found.
        const QStringList nomes{"codigo", "CODIGO", "nome", "AÇÃO", "ação", "falta", ""};
        const std::vector<TParam*> achados = params.FindEach(nomes);
        ASSERT_EQ(achados.size(), size_t(nomes.size()));
        for (qsizetype i = 0; i < nomes.size(); ++i)
            EXPECT_EQ(achados[size_t(i)], params.FindParam(nomes[i])) << nomes[i].toStdString();
        EXPECT_EQ(achados[0], params.Items(0)) << "the first of a repeated name";
        EXPECT_EQ(achados[5], nullptr);
    }
}

TEST_F(QueryTest, PositionalNamesCastsAndAssignmentsAreNoParameters)
{
    TQuery* q = query("select :1::text || ':x' a, :2 b from dual");
    // The colons of the ::text cast and of the ':x' literal start no marker, so only :1 and :2
    // count. Their names are the texts "1" and "2", not positions.
    ASSERT_EQ(q->ParamCount(), 2);
    EXPECT_EQ(q->Params()[0].Name(), "1");
    q->ParamByName("1")->SetAsString("v");
    q->ParamByName("2")->SetAsInteger(7);
    q->Open();
    EXPECT_EQ(q->FieldByName("A")->AsString(), "v:x");
    EXPECT_EQ(q->FieldByName("B")->AsInteger(), 7);
}

TEST_F(QueryTest, UnboundAndEmptyStringParametersAreNull)
{
    // As in Oracle, an empty text is a null: a is never set and b is set to "", so both are null,
    // while the single space in c is a value.
    TQuery* q = query("select :a is null a, :b is null b, :c is null c from dual");
    q->ParamByName("b")->SetAsString("");
    q->ParamByName("c")->SetAsString(" ");
    q->Open();
    EXPECT_TRUE(q->FieldByName("A")->AsBoolean());
    EXPECT_TRUE(q->FieldByName("B")->AsBoolean());
    EXPECT_FALSE(q->FieldByName("C")->AsBoolean());
}

TEST_F(QueryTest, ValuesBindWithTheirTypes)
{
    TQuery* q = query("select id from public.item where valor = :valor and data >= :dia and nome = :nome "
                      "and id = :texto_numero");
    q->ParamByName("valor")->SetAsFloat(12.5);
    // SetAsDate must drop the time. The row is stamped 10:20:30 on that day, so a bound 23:00
    // would leave it out of data >= :dia.
    q->ParamByName("dia")->SetAsDate(rtl::EncodeDate(2024, 3, 5) + rtl::EncodeTime(23, 0, 0, 0));
    q->ParamByName("nome")->SetAsString("Arroz");
    // A number given as text must still compare with the numeric id column.
    q->ParamByName("texto_numero")->SetAsString("1");
    q->Open();
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 1);
}

TEST_F(QueryTest, BlobsAndDatesRoundTrip)
{
    TQuery* w = query("update public.item set foto = :foto, data = :data where id = 2");
    // The length is given because the bytes begin with a NUL, at which a plain C string would end;
    // the bytes must come back unchanged past it.
    const QByteArray bytes("\x00\xff\x10 text", 8);
    const rtl::TDateTime when = rtl::EncodeDate(1999, 12, 31) + rtl::EncodeTime(23, 59, 58, 0);
    w->ParamByName("foto")->SetAsBlob(bytes);
    w->ParamByName("data")->SetAsDateTime(when);
    EXPECT_EQ(w->ExecSQL(), 1);
    EXPECT_EQ(w->RowsAffected(), 1);
    TQuery* r = query("select foto, data from public.item where id = 2");
    r->Open();
    EXPECT_EQ(r->FieldByName("FOTO")->AsBytes(), bytes);
    EXPECT_DOUBLE_EQ(r->FieldByName("DATA")->AsDateTime().Value, when.Value);
}

TEST_F(QueryTest, ChangingTheSqlClosesAndDropsParameterValues)
{
    TQuery* q = query("select id from public.item where id = :id");
    q->ParamByName("id")->SetAsInteger(1);
    q->Open();
    // Adding a line changes the statement, so the open result is closed and the value of id is
    // lost, although the new text still has a marker of that name.
    q->SQL().Add("and nome is not null");
    EXPECT_FALSE(q->Active());
    EXPECT_TRUE(q->ParamByName("id")->IsNull());
    q->SQL().Clear();
    q->SQL().Add("select :other o from dual");
    // The parameter list is rebuilt from the new text: id is gone and other has taken its place.
    EXPECT_EQ(q->Params().FindParam("id"), nullptr);
    EXPECT_NE(q->Params().FindParam("other"), nullptr);
    // A line changed in place is noticed before the query runs.
    q->ParamByName("other")->SetAsInteger(5);
    q->SQL()[0] = "select :third t from dual";
    EXPECT_EQ(q->Params().FindParam("other"), nullptr);
    q->ParamByName("third")->SetAsInteger(3);
    q->Open();
    EXPECT_EQ(q->FieldByName("T")->AsInteger(), 3);
}

TEST_F(QueryTest, ExecSqlGivesTheRowsAffected)
{
    TQuery* q = query("update public.item set qtde = qtde + 1 where qtde is not null");
    // Row 2 has a null qtde, so only rows 1 and 3 are updated.
    EXPECT_EQ(q->ExecSQL(), 2);
    // DELETE without FROM is Oracle's short form, which PostgreSQL itself does not accept, so it
    // has to be translated first.
    TQuery* d = query("DELETE public.item WHERE id = :id");
    d->ParamByName("id")->SetAsFloat(3);
    EXPECT_EQ(d->ExecSQL(), 1);
    // The bound value stays for a second run, which finds row 3 already gone and counts 0 rows
    // rather than failing.
    EXPECT_EQ(d->ExecSQL(), 0);
}

TEST_F(QueryTest, AReadWithoutValuesThatComesAgainIsParsedOnceAndReadsWhatIsThere)
{
    TQuery* q = query("select count(*) c, max(id) m from public.item");
    // A rowset size of 0 reads the result in one go instead of through a cursor, whose declaration
    // and fetches would add to the traffic counted below.
    q->SetRowsetSize(0);
    // Closes first, so that Open has to go to the server again, and returns the traffic of that
    // Open alone.
    auto abre = [&] {
        q->Close();
        return testsupport::WireOf(conn(), [&] { q->Open(); });
    };
    query("select 1 from dual")->Open(); // the session's own start
    // The first time it goes whole, planned where it runs; kept from the second.
    const testsupport::Wire primeira = abre();
    EXPECT_EQ(primeira.PlainQueries, 1);
    EXPECT_EQ(primeira.RoundTrips, 1);
    EXPECT_EQ(q->FieldByName("C")->AsInteger(), 3);
    EXPECT_EQ(abre().PlainQueries, 0);
    const testsupport::Wire terceira = abre();
    EXPECT_EQ(terceira.Statements, 0) << "parsed again";
    EXPECT_EQ(terceira.RoundTrips, 1);
    EXPECT_EQ(q->FieldByName("C")->AsInteger(), 3);
    // What changed since, data and table, is read as it is now.
    exec(other_,
        "insert into public.item (id, nome) values (9, 'Zimbro'); alter table public.item add column x int");
    // The new column makes the server plan the kept statement again, which costs no extra trip. It
    // can do so because the result still has the same two columns of the same types.
    EXPECT_EQ(abre().RoundTrips, 1);
    EXPECT_EQ(q->FieldByName("C")->AsInteger(), 4);
    EXPECT_EQ(q->FieldByName("M")->AsInteger(), 9);
    // None of these reads may leave a transaction open on the session.
    EXPECT_EQ(PQtransactionStatus(conn()), PQTRANS_IDLE);
}

TEST_F(QueryTest, ServerErrorsCarryMessageAndSqlStateAndDoNotPoisonTheSession)
{
    TQuery* bad = query("insert into public.item (id) values (1)");
    try {
        bad->ExecSQL();
        FAIL() << "duplicate accepted";
    } catch (const rtl::EDatabaseError& e) {
        // 23505 is PostgreSQL's code for a broken unique constraint: id 1 is already taken.
        EXPECT_EQ(e.SqlState(), "23505");
        EXPECT_TRUE(e.Message().contains("item_pkey")) << e.Message().toStdString();
    }
    TQuery* missing = query("select * from public.nothing_here");
    EXPECT_THROW(missing->Open(), rtl::EDatabaseError);
    EXPECT_FALSE(missing->Active());
    // Inside a failed transaction PostgreSQL refuses further statements until a rollback, so this
    // read works only if neither error above left the session in that state.
    TQuery* ok = query("select count(*) c from public.item");
    ok->Open();
    EXPECT_EQ(ok->FieldByName("C")->AsInteger(), 3);
}

TEST_F(QueryTest, AnUntranslatableStatementNamesTheConstruct)
{
    // (+) is Oracle's outer join mark. The statement is refused with an error that quotes the
    // construct, so the user can find it in the text.
    TQuery* q = query("select * from public.item a, public.item b where a.id = b.id(+)");
    try {
        q->Open();
        FAIL() << "outer join operator accepted";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("(+)")) << e.Message().toStdString();
    }
}

TEST_F(QueryTest, PrepareRaisesTranslationAndDatabaseErrorsEarly)
{
    TQuery* q = query("select 1 from dual connect by level < 2");
    // The error comes from Prepare itself, so a caller learns of a bad statement before opening
    // it.
    EXPECT_THROW(q->Prepare(), rtl::EDatabaseError);
    TQuery* noDatabase = query("select 1 from dual");
    noDatabase->SetDatabaseName("Other_Base");
    try {
        noDatabase->Prepare();
        FAIL() << "no error for a missing database";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("Other_Base")) << e.Message().toStdString();
    }
}

TEST_F(QueryTest, LocateMovesToTheFirstMatch)
{
    TQuery* q = query("select id, nome, qtde from public.item order by id");
    q->Open();
    EXPECT_TRUE(q->Locate("NOME", rtl::Variant("Feijão")));
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 2);
    // Matching is case sensitive by default, and a failed search leaves the current record where
    // it was, here on id 2.
    EXPECT_FALSE(q->Locate("nome", rtl::Variant("ARROZ")));
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 2);
    // The match lies before the current record, so the search covers the whole result and does not
    // just go forward from here.
    EXPECT_TRUE(q->Locate("nome", rtl::Variant("ARROZ"), loCaseInsensitive));
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 1);
    // loPartialKey accepts a value that begins with the key. Row 1's "Arroz" is shorter than the
    // key, so it cannot match, and row 3 is found.
    EXPECT_TRUE(q->Locate("nome", rtl::Variant("arroz i"), loPartialKey));
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 3);
    // Field names are separated by semicolons, the values come in the same order, and both must
    // match in one record.
    EXPECT_TRUE(q->Locate("NOME;QTDE", QList<rtl::Variant>{rtl::Variant("Arroz"), rtl::Variant(10)}));
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 1);
    // A null key finds a null field, unlike = in SQL, which is never true for a null.
    EXPECT_TRUE(q->Locate("QTDE", rtl::Variant::Null()));
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 2);
    // The key is a double and the field an integer; they compare as numbers.
    EXPECT_TRUE(q->Locate("ID", rtl::Variant(3.0)));
    EXPECT_EQ(q->RecNo(), 3);
}

TEST_F(QueryTest, BookmarksReturnToTheirRecord)
{
    TQuery* q = query("select id from public.item order by id");
    q->SetCachedUpdates(true);
    q->Open();
    q->Next();
    const TBookmark mark = q->GetBookmark();
    q->Last();
    q->GotoBookmark(mark);
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 2);
    EXPECT_TRUE(q->BookmarkValid(mark));
    q->Delete();
    // A bookmark stands for its record, not for a position. Once record 2 is deleted the mark is
    // invalid, and going to it raises an error instead of landing on a neighbour.
    EXPECT_FALSE(q->BookmarkValid(mark));
    EXPECT_THROW(q->GotoBookmark(mark), rtl::EDatabaseError);
}

} // namespace

namespace {

// A NUL would end the text where the server reads it: bound as a parameter
// or quoted into an anonymous block, the text is refused and nothing runs.
struct CasoTextoNulo
{
    const char* name;
    const char* sql;
};

class TextoComNulo : public datatest::DataTest, public testing::WithParamInterface<CasoTextoNulo>
{
};

TEST_P(TextoComNulo, IsRefusedWithoutCuttingOrStoringIt)
{
    data::TQuery* q = query(QString::fromLatin1(GetParam().sql));
    // The NUL is the sixth of twelve characters, so a text cut there would be stored as "antes".
    q->ParamByName("nome")->SetAsString(QStringLiteral("antes") + QChar(u'\0') + QStringLiteral("depois"));
    try {
        q->ExecSQL();
        // ADD_FAILURE does not leave the test as FAIL would, so the checks below still tell what
        // the row holds.
        ADD_FAILURE() << "the text was sent";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(),
            QStringLiteral("O texto informado contém um caractere nulo (\\0) e não pode ser gravado."));
    }
    data::TQuery* lido = query("select nome from public.item where id = 1");
    lido->Open();
    EXPECT_EQ(lido->FieldByName("nome")->AsString(), QStringLiteral("Arroz"));
    // Committing first makes sure that anything written by the refused statement would become
    // permanent and show in the next check.
    database_->Commit();
    EXPECT_EQ(seen("select nome from public.item where id = 1"), "Arroz");
}

// PostgreSQL's anonymous blocks take no parameters, so the second case brings the value in as
// quoted text. Its own COMMIT would store a cut name at once.
const CasoTextoNulo kTextosNulos[] = {
    {"Parametro", "update public.item set nome = :nome where id = 1"},
    {"BlocoAnonimo", "BEGIN UPDATE public.item SET nome = :nome WHERE id = 1; COMMIT; END;"},
};
INSTANTIATE_TEST_SUITE_P(QueryTest, TextoComNulo, testing::ValuesIn(kTextosNulos), testsupport::CaseName());

} // namespace

namespace {

// One statement run for many rows at once: an INSERT ... VALUES as one
// statement of all its rows (several past the server's bound on
// parameters), any other row by row; all rows or none either way.
struct CasoArray
{
    const char* name;
    const char* sql;
    int first; // ID of the first row; the rows' IDs follow
    int rows;
    bool writePending; // a write of the session's transaction before
    int roundTrips; // at most
};

class ArrayExecution : public datatest::DataTest, public testing::WithParamInterface<CasoArray>
{
};

TEST_P(ArrayExecution, RunsOnceForEveryRowAndWritesAllOrNothing)
{
    const CasoArray& c = GetParam();
    // This write must outlast both the failed run and the good one below; the last check of the
    // test looks for its 99.
    if (c.writePending)
        query("update public.item set qtde = 99 where id = 2")->ExecSQL();
    QList<rtl::Variant> ids;
    for (int i = 0; i < c.rows; ++i)
        ids << rtl::Variant(c.first + i);
    // Gives the total and the rows named LOTE in one text, "3/0" with the fixture's rows alone, so
    // both an added row and a renamed one change it.
    const std::string contagem
        = "select count(*) || '/' || count(*) filter (where nome = 'LOTE') from public.item";
    const std::string antes = scalar(contagem);

    // A value past the last row's fails it, and the rows before it with it.
    data::TQuery* falha = query(QString::fromLatin1(c.sql));
    // A single value serves each row of the run, while id takes a list with one value per row.
    falha->ParamByName("nome")->SetAsString(QStringLiteral("lote"));
    // "x" is no number, so the run fails on its last row. With the UPDATE, rows 1 to 3 come before
    // it and must get their old names back.
    falha->ParamByName("id")->SetValues(ids + QList<rtl::Variant>{rtl::Variant(QStringLiteral("x"))});
    EXPECT_THROW(falha->Execute(c.rows + 1), rtl::EDatabaseError);
    EXPECT_EQ(scalar(contagem), antes);

    // The same ids are used again, so an insert here would also hit the primary key if the failed
    // run had left a row behind.
    data::TQuery* q = query(QString::fromLatin1(c.sql));
    q->ParamByName("nome")->SetAsString(QStringLiteral("lote"));
    q->ParamByName("id")->SetValues(ids);
    int affected = 0;
    const testsupport::Wire wire = testsupport::WireOf(conn(), [&] { affected = q->Execute(c.rows); });
    EXPECT_EQ(affected, c.rows);
    EXPECT_LE(wire.RoundTrips, c.roundTrips);
    // Checks that each id of the range got its row: 3000 rows from 10 must fill 10 to 3009.
    EXPECT_EQ(scalar("select count(*) from public.item where nome = 'LOTE' and id between "
                  + std::to_string(c.first) + " and " + std::to_string(c.first + c.rows - 1)),
        std::to_string(c.rows));
    // Without the earlier write row 2 keeps its null qtde, which is read here as an empty text.
    EXPECT_EQ(scalar("select qtde from public.item where id = 2"), c.writePending ? "99" : "");
}

// The markers stand beside a constant and inside a function call, so joining the rows into one
// statement must repeat the whole VALUES row, not just its values.
const char* const kInsere = "insert into public.item (id, nome, ativo) values (:id, upper(:nome), true)";
const char* const kAltera = "update public.item set nome = upper(:nome) where id = :id";
// Inserts start at 10 to stay clear of the fixture's ids, while the update needs ids 1 to 3, which
// exist. At two parameters a row, 3000 rows make 6000 and fit in one statement; 40000 make 80000,
// past the 65535 that PostgreSQL takes in one, hence the larger allowance of trips.
const CasoArray kArrays[] = {
    {"InsertOfOneRow", kInsere, 10, 1, false, 1},
    {"InsertOfThousandsInOneTrip", kInsere, 10, 3000, false, 1},
    {"InsertInsideTheSessionsTransaction", kInsere, 10, 3000, true, 1},
    {"InsertPastTheBoundOnParameters", kInsere, 10, 40000, false, 3},
    {"UpdateRowByRow", kAltera, 1, 3, false, 4},
};
INSTANTIATE_TEST_SUITE_P(QueryTest, ArrayExecution, testing::ValuesIn(kArrays), testsupport::CaseName());

} // namespace
