// The time editor and the vertical grid's time row: a time of day typed
// into a mask, stored in a date-time field whose time counts.

#include "DbFixture.h"
#include "support/CaseName.h"

#include "vcl/CxDBTimeEdit.h"
#include "vcl/CxDBVerticalGrid.h"
#include "vcl/DBEdit.h"
#include "vcl/Edit.h"

#include "data/Field.h"
#include "rtl/DateTime.h"
#include "rtl/Math.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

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
    // The same text can pass or fail by this alone: "10:11:12" is accepted with tfHourMinSec and
    // refused with tfHourMin.
    TcxTimeEditTimeFormat formato;
    bool valido;
    // Counted from midnight. Rows with valido false hold 0 here, which is never compared because
    // the test returns before it reads the value.
    int segundos; // -1: Null
};

class TextoDaHora : public ::testing::TestWithParam<CasoTexto>
{
};

// Validation comes first and conversion only follows for an accepted text. The message has to
// agree with the verdict: empty when the text is accepted, filled when it is refused.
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
    // No day is stripped before the comparison, so a value on day 1 would be 86400 seconds too
    // large and fail. Rounding absorbs the binary error of a day fraction: 08:30 is 30600 / 86400,
    // which a double cannot hold exactly.
    EXPECT_EQ(std::lround(fracao * 86400), c.segundos) << "on day 0";
}

// Blanks are filled by position, not by shifting digits: "08:3" reads as 08:30 and "1_:_5" as
// 10:05. The range check applies to the filled text, so "8_:00" becomes 80 hours and is refused. A
// text without a single digit gives Null, not midnight.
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
    // No TimeFormat has been set yet, so this also pins the default to hours and minutes. The 42
    // seconds are cut off, not rounded up to 18:06.
    EXPECT_EQ(p.DisplayText(quando, QString()), "18:05");
    p.TimeFormat = tfHourMinSec;
    EXPECT_EQ(p.DisplayText(quando, QString()), "18:05:42");
    // The second argument is no fallback for Null: "x" must not appear.
    EXPECT_EQ(p.DisplayText(rtl::Variant::Null(), QStringLiteral("x")), "");
    // A fraction of a day, as a number column holds it.
    EXPECT_EQ(p.DisplayText(17.0 / 24, QString()), "17:00:00");
    EXPECT_EQ(CreateEditProperties(QStringLiteral("TcxTimeEditProperties"))->Kind(), TcxEditorKind::Time);
}

// --- the editor and the row, on a table of shifts

class CxTimeEditTest : public DbControlsTest
{
protected:
    // The base fixture goes first because the steps below use its connection and form. The single
    // row has inicio filled and fim and hora Null, so the tests have both a stored time and an
    // empty one to start from.
    void SetUp() override
    {
        DbControlsTest::SetUp();
        exec(conn(),
            "create table public.turno (codigo integer primary key, inicio timestamp(0), fim timestamp(0),"
            " hora varchar(5));"
            "insert into public.turno values (1, '2024-03-05 08:30', null, null)");
        turnos = Query(QStringLiteral("select codigo, inicio, fim, hora from public.turno order by codigo"));
        auto* upd = new data::TUpdateSQL(form_);
        // Only inicio and fim are written back, and the row is found by the key value it was read
        // with. A change to hora stays in the dataset.
        upd->ModifySQL().SetText(QStringLiteral(
            "update public.turno set inicio = :INICIO, fim = :FIM where codigo = :OLD_CODIGO"));
        turnos->SetUpdateObject(upd);
        // With cached updates Post keeps the change in memory, and the table sees it only after
        // ApplyUpdates.
        turnos->SetCachedUpdates(true);
        fonte = Source(turnos);
        // A second place for the focus: moving to it makes the editor under test lose the focus
        // and write its value.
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
    // Drops the whole days, so it compares the time alone. A test that cares about the day has to
    // check it separately with DateOf.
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
    // The stored date must be gone here as well, since each day left in the value would add 86400
    // to the expected 30600.
    EXPECT_EQ(std::lround(double(inicio->Time()) * 86400), 8 * 3600 + 30 * 60);
    ShowForm();
    inicio->SetFocus();
    EXPECT_EQ(inicio->displayText(), "08:30") << "the time alone while focused too";
    inicio->selectAll();
    ScriptedUi::Type(inicio, QStringLiteral("1745"));
    // Typing alone already puts the dataset into edit state, before anything is written to the
    // field.
    EXPECT_EQ(turnos->State(), data::dsEdit);
    other->SetFocus();
    EXPECT_EQ(Segundos(Field("INICIO")), 17 * 3600 + 45 * 60);
    // The original 2024-03-05 is not carried over: a typed time replaces the whole value.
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
    // Null reads as 0 through Time(), the same as midnight, so emptiness has to be checked on the
    // field.
    EXPECT_DOUBLE_EQ(double(fim->Time()), 0.0);
    ShowForm();
    fim->SetFocus();
    fim->SetTime(rtl::EncodeTime(9, 5, 0, 0));
    other->SetFocus();
    EXPECT_EQ(Segundos(Field("FIM")), 9 * 3600 + 5 * 60);

    inicio->SetFocus();
    inicio->selectAll();
    ScriptedUi::Key(inicio, Qt::Key_Backspace);
    // Commits without moving the focus, so the editor can be typed into again below.
    inicio->CommitPendingEdit();
    EXPECT_TRUE(Field("INICIO")->IsNull());

    inicio->selectAll();
    ScriptedUi::Type(inicio, QStringLiteral("2500"));
    // The digits fill the mask as 25:00, which is outside the day.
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
    // The refusal comes from setting the text, before PostEditingData is called, so the field
    // keeps 18:30.
    EXPECT_THROW(grid->SetRowEditText(row, QStringLiteral("10:75")), rtl::Exception);
    EXPECT_EQ(Segundos(Field("INICIO")), 18 * 3600 + 30 * 60);
    grid->SetRowEditText(row, QStringLiteral("__:__"));
    grid->PostEditingData();
    EXPECT_TRUE(Field("INICIO")->IsNull());
}

// --- where typing starts: the focus arrives by key (Enter, Tab) or by a click

struct CasoEntrada
{
    const char* name;
    bool textoComMascara; // a data edit on an "HH:MM" text with the hour mask
    const char* guardado; // "" none
    // An index into the displayed text with its blanks and colon: 3 is the first minute position
    // and 5 is behind the last character.
    int clique; // -1: reached by key; else the character clicked at
    const char* digitado;
    const char* visto;
};

// The base is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class EntradaNaHora : public CxTimeEditTest, public ::testing::WithParamInterface<CasoEntrada>
{
};

TEST_P(EntradaNaHora, TakesTheDigitsFromWhereTheUserExpects)
{
    const CasoEntrada& c = GetParam();
    if (*c.guardado)
        exec(conn(),
            "update public.turno set fim = '2024-03-05 " + std::string(c.guardado) + "', hora = '"
                + c.guardado + "' where codigo = 1");
    // SetUp opened the query before the update above, so it must be read again to show the new
    // values.
    turnos->Close();
    turnos->Open();
    QLineEdit* fim = nullptr;
    TWinControl* controle = nullptr;
    if (c.textoComMascara) {
        // The 1 in the mask keeps the colon in the field's text, so HORA receives "07:00" and not
        // "0700".
        Field("HORA")->SetEditMask(QStringLiteral("!90:00;1;_"));
        auto* e = new TDBEdit(form_);
        e->SetParent(form_);
        e->SetDataSource(fonte);
        e->SetDataField(QStringLiteral("HORA"));
        fim = e;
        controle = e;
    } else {
        auto* e = Editor("FIM");
        fim = e;
        controle = e;
    }
    ShowForm();
    // Focus starts elsewhere, so that the control under test really receives it in both branches.
    other->SetFocus();
    if (c.clique < 0) {
        controle->SetFocus();
    } else {
        // A little into the clicked character, as the pointer lands.
        const QFontMetrics medidas(fim->font());
        const QString shown = fim->displayText();
        const QRect area = fim->rect();
        // The width of the text before the character plus a quarter of its own keeps the point
        // nearer its left edge, so the cursor lands before it. For index 5 of "__:__" the second
        // part is empty and the point is at the end of the text.
        const int largura = medidas.horizontalAdvance(shown.left(c.clique))
            + medidas.horizontalAdvance(shown.mid(c.clique, 1)) / 4;
        const QPoint ponto(area.left() + 2 + 2 + largura, area.center().y());
        // The press gives the focus first (the window system's focus-in), then reaches the edit.
        controle->SetFocus();
        QMouseEvent press(QEvent::MouseButtonPress, ponto, fim->mapToGlobal(ponto), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(fim, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, ponto, fim->mapToGlobal(ponto), Qt::LeftButton,
            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(fim, &release);
        ASSERT_EQ(form_->ActiveControl(), controle);
    }
    ScriptedUi::Type(fim, QString::fromUtf8(c.digitado));
    EXPECT_EQ(fim->displayText().toStdString(), c.visto);
    other->SetFocus();
    // What the field got once the focus left.
    QString gravado = Field("HORA")->AsString();
    // A time editor is judged by FIM instead, where "nn" stands for minutes. Null becomes an empty
    // text, so a value that was not written cannot pass as "00:00".
    if (!c.textoComMascara)
        gravado = Field("FIM")->IsNull()
            ? QString()
            : rtl::FormatDateTime(QStringLiteral("hh:nn"), Field("FIM")->AsDateTime());
    EXPECT_EQ(gravado.toStdString(), c.visto);
}

// A click counts only where there is text: at 3 in "__:__" typing still starts at the first
// position, while at 3 in "19:00" the digits 45 replace the minutes and give 19:45. Arrival by key
// replaces the whole time.
const CasoEntrada kEntradas[] = {
    {"AnEmptyEditReachedByKey", false, "", -1, "0700", "07:00"},
    {"AFilledEditReachedByKeyIsTypedOver", false, "19:00", -1, "0715", "07:15"},
    {"AClickBehindTheBlanksStartsAtTheFirst", false, "", 3, "0800", "08:00"},
    {"AClickAtTheEndOfAnEmptyEdit", false, "", 5, "1930", "19:30"},
    {"AClickIntoAFilledEditStaysWhereItLands", false, "19:00", 3, "45", "19:45"},
    {"AMaskedDataEditReachedByKey", true, "", -1, "0700", "07:00"},
    {"AFilledMaskedDataEditReachedByKey", true, "19:00", -1, "0600", "06:00"},
    {"AClickBehindTheBlanksOfAMaskedDataEdit", true, "", 4, "1200", "12:00"},
};
INSTANTIATE_TEST_SUITE_P(CxTimeEdit, EntradaNaHora, ::testing::ValuesIn(kEntradas), testsupport::CaseName());

} // namespace
