// The time editor and the vertical grid's time row: a time of day typed
// into a mask, stored in a date-time field whose time counts.

#include "DbFixture.h"
#include "support/CaseName.h"

#include "vcl/CxDBTimeEdit.h"
#include "vcl/CxDBVerticalGrid.h"
#include "vcl/Edit.h"

#include "data/Field.h"
#include "rtl/DateTime.h"
#include "rtl/Math.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vcl;
using testsupport::ScriptedUi;
using vcldbtest::DbControlsTest;

namespace {

// --- what a typed text stands for

struct CasoTexto
{
    const char* name;
    const char* texto;
    TcxTimeEditTimeFormat formato;
    bool valido;
    int segundos; // -1: Null
};

class TextoDaHora : public ::testing::TestWithParam<CasoTexto>
{
};

TEST_P(TextoDaHora, NamesATimeOfTheDayOrIsRefused)
{
    const CasoTexto& c = GetParam();
    TcxTimeEditProperties p;
    p.TimeFormat = c.formato;
    QString erro;
    EXPECT_EQ(p.ValidateText(QString::fromUtf8(c.texto), erro), c.valido);
    EXPECT_EQ(erro.isEmpty(), c.valido);
    if (!c.valido)
        return;
    const rtl::Variant valor = p.ValueFromText(QString::fromUtf8(c.texto));
    if (c.segundos < 0) {
        EXPECT_TRUE(valor.IsNull());
        return;
    }
    const double fracao = double(valor.AsDateTime());
    EXPECT_EQ(std::lround(fracao * 86400), c.segundos) << "on day 0";
}

const CasoTexto kTextos[] = {
    {"HoursAndMinutes", "08:30", tfHourMin, true, 8 * 3600 + 30 * 60},
    {"LastMinuteOfTheDay", "23:59", tfHourMin, true, 23 * 3600 + 59 * 60},
    {"Midnight", "00:00", tfHourMin, true, 0},
    {"ABlankPositionCountsAsZero", "08:3", tfHourMin, true, 8 * 3600 + 30 * 60},
    {"TheMasksBlanksCountAsZero", "1_:_5", tfHourMin, true, 10 * 3600 + 5 * 60},
    {"BlanksAloneAreNull", "__:__", tfHourMin, true, -1},
    {"TheSeparatorAloneIsNull", ":", tfHourMin, true, -1},
    {"EmptyIsNull", "", tfHourMin, true, -1},
    {"TwentyFourHoursRefused", "24:00", tfHourMin, false, 0},
    {"SixtyMinutesRefused", "12:60", tfHourMin, false, 0},
    {"ABlankHourDigitCanMakeTooManyHours", "8_:00", tfHourMin, false, 0},
    {"LettersRefused", "ab:cd", tfHourMin, false, 0},
    {"SecondsWhenTheFormatHasThem", "10:11:12", tfHourMinSec, true, 10 * 3600 + 11 * 60 + 12},
    {"SecondsRefusedWithoutThem", "10:11:12", tfHourMin, false, 0},
    {"SixtySecondsRefused", "10:11:60", tfHourMinSec, false, 0},
};
INSTANTIATE_TEST_SUITE_P(CxTimeEdit, TextoDaHora, ::testing::ValuesIn(kTextos), testsupport::CaseName());

TEST(CxTimeEditProperties, AStoredValueShowsOnlyItsTime)
{
    TcxTimeEditProperties p;
    const rtl::TDateTime quando = rtl::EncodeDate(2024, 3, 5) + rtl::EncodeTime(18, 5, 42, 0);
    EXPECT_EQ(p.DisplayText(quando, QString()), "18:05");
    p.TimeFormat = tfHourMinSec;
    EXPECT_EQ(p.DisplayText(quando, QString()), "18:05:42");
    EXPECT_EQ(p.DisplayText(rtl::Variant::Null(), QStringLiteral("x")), "");
    // A fraction of a day, as a number column holds it.
    EXPECT_EQ(p.DisplayText(17.0 / 24, QString()), "17:00:00");
    EXPECT_EQ(CreateEditProperties(QStringLiteral("TcxTimeEditProperties"))->Kind(), TcxEditorKind::Time);
}

// --- the editor and the row, on a table of shifts

class CxTimeEditTest : public DbControlsTest
{
protected:
    void SetUp() override
    {
        DbControlsTest::SetUp();
        exec(conn(),
            "create table public.turno (codigo integer primary key, inicio timestamp(0), fim timestamp(0));"
            "insert into public.turno values (1, '2024-03-05 08:30', null)");
        turnos = Query(QStringLiteral("select codigo, inicio, fim from public.turno order by codigo"));
        auto* upd = new data::TUpdateSQL(form_);
        upd->ModifySQL().SetText(QStringLiteral(
            "update public.turno set inicio = :INICIO, fim = :FIM where codigo = :OLD_CODIGO"));
        turnos->SetUpdateObject(upd);
        turnos->SetCachedUpdates(true);
        fonte = Source(turnos);
        other = new TEdit(form_);
        other->SetParent(form_);
        turnos->Open();
    }

    TcxDBTimeEdit* Editor(const char* campo)
    {
        auto* e = new TcxDBTimeEdit(form_);
        e->SetParent(form_);
        e->DataBinding()->SetDataSource(fonte);
        e->DataBinding()->SetDataField(QLatin1String(campo));
        return e;
    }
    data::TField* Field(const char* nome) { return turnos->FieldByName(QLatin1String(nome)); }
    static int Segundos(data::TField* f)
    {
        return int(std::lround(rtl::Frac(double(f->AsDateTime())) * 86400));
    }

    data::TQuery* turnos = nullptr;
    data::TDataSource* fonte = nullptr;
    TEdit* other = nullptr;
};

TEST_F(CxTimeEditTest, TheEditorShowsTheTimeAndWritesWhatIsTypedOnDayZero)
{
    auto* inicio = Editor("INICIO");
    EXPECT_EQ(inicio->ClassName(), "TcxDBTimeEdit");
    EXPECT_EQ(inicio->displayText(), "08:30");
    EXPECT_EQ(std::lround(double(inicio->Time()) * 86400), 8 * 3600 + 30 * 60);
    ShowForm();
    inicio->SetFocus();
    EXPECT_EQ(inicio->displayText(), "08:30") << "the time alone while focused too";
    inicio->selectAll();
    ScriptedUi::Type(inicio, QStringLiteral("1745"));
    EXPECT_EQ(turnos->State(), data::dsEdit);
    other->SetFocus();
    EXPECT_EQ(Segundos(Field("INICIO")), 17 * 3600 + 45 * 60);
    EXPECT_DOUBLE_EQ(double(rtl::DateOf(Field("INICIO")->AsDateTime())), 0.0);
    turnos->Post();
    turnos->ApplyUpdates();
    EXPECT_EQ(Stored("select to_char(inicio, 'HH24:MI') from public.turno"), "17:45");
}

TEST_F(CxTimeEditTest, ABlankTextIsNullAndATimeOutOfTheDayIsRefused)
{
    auto* inicio = Editor("INICIO");
    auto* fim = Editor("FIM");
    EXPECT_EQ(fim->displayText(), "__:__");
    EXPECT_DOUBLE_EQ(double(fim->Time()), 0.0);
    ShowForm();
    fim->SetFocus();
    fim->SetTime(rtl::EncodeTime(9, 5, 0, 0));
    other->SetFocus();
    EXPECT_EQ(Segundos(Field("FIM")), 9 * 3600 + 5 * 60);

    inicio->SetFocus();
    inicio->selectAll();
    ScriptedUi::Key(inicio, Qt::Key_Backspace);
    inicio->CommitPendingEdit();
    EXPECT_TRUE(Field("INICIO")->IsNull());

    inicio->selectAll();
    ScriptedUi::Type(inicio, QStringLiteral("2500"));
    EXPECT_THROW(inicio->CommitPendingEdit(), rtl::Exception);
    EXPECT_TRUE(Field("INICIO")->IsNull()) << "nothing written";
}

TEST_F(CxTimeEditTest, AVerticalGridTimeRowWritesTheTimeAndRefusesAnotherText)
{
    auto* grid = new TcxDBVerticalGrid(form_);
    grid->SetParent(form_);
    grid->SetDataSource(fonte);
    auto* row = grid->Add<TcxDBEditorRow>();
    row->SetFieldName(QStringLiteral("INICIO"));
    row->SetCaption(QStringLiteral("Início"));
    row->SetEditPropertiesClass<TcxTimeEditProperties>();
    EXPECT_EQ(row->DisplayText(), "08:30");
    grid->SetRowEditText(row, QStringLiteral("18:30"));
    grid->PostEditingData();
    EXPECT_EQ(Segundos(Field("INICIO")), 18 * 3600 + 30 * 60);
    EXPECT_EQ(row->DisplayText(), "18:30");
    EXPECT_THROW(grid->SetRowEditText(row, QStringLiteral("10:75")), rtl::Exception);
    EXPECT_EQ(Segundos(Field("INICIO")), 18 * 3600 + 30 * 60);
    grid->SetRowEditText(row, QStringLiteral("__:__"));
    grid->PostEditingData();
    EXPECT_TRUE(Field("INICIO")->IsNull());
}

} // namespace
