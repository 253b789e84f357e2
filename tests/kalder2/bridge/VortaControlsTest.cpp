/*
 * Runs the control and user-preference helpers of U_VORTA on a fixture form, with scripted answers
 * for dialogs and PostgreSQL connections for stored data. A test places its controls with Put,
 * calls a helper on the form and reads back the control state, the file or the table row. Dialog
 * answers must be queued on the driver before the helper that asks is called. In the database
 * checks scalar reads through the tested session and sees its uncommitted work, while seen shows
 * what another session can read.
 */
#include "BridgeFixture.h"

#include "common/U_VORTA.h"

#include "data/Database.h"
#include "data/Field.h"
#include "data/Query.h"
#include "rtl/Exceptions.h"
#include "vcl/Application.h"
#include "vcl/BitBtn.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/CxGridTableView.h" // before the grid, which needs it complete
#include "vcl/CxGrid.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBEdit.h"
#include "vcl/DBMemo.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"
#include "vcl/Memo.h"
#include "vcl/Panel.h"
#include "vcl/RadioGroup.h"
#include "vcl/ScriptedUiDriver.h"
#include "vcl/SpeedButton.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <libpq-fe.h>

#include <atomic>
#include <thread>

namespace {

using namespace kalder2;
using bridgetest::BridgeTest;

// The form owns the control and the parent only places it, so the tests keep plain pointers and
// never delete them.
template <class T> T* Put(vcl::TWinControl* parent, vcl::TForm* owner, const QString& name)
{
    auto* control = new T(owner);
    control->SetName(name);
    control->SetParent(parent);
    return control;
}

class Controls : public BridgeTest
{
};

TEST_F(Controls, HabilitaControlesWalksContainersAndTreatsEachKindByItsRule)
{
    vcl::TForm* f = form();
    // The controls sit at three depths: on the form, inside Panel1, and inside Panel2 within
    // Panel1. A helper that looked only at the form's direct children would never reach the edit
    // or the check box.
    auto* outer = Put<vcl::TPanel>(f, f, "Panel1");
    auto* inner = Put<vcl::TPanel>(outer, f, "Panel2");
    auto* edit = Put<vcl::TEdit>(inner, f, "E_Nome");
    auto* memo = Put<vcl::TMemo>(outer, f, "Memo1");
    auto* mask = Put<vcl::TMaskEdit>(f, f, "ME_Data");
    auto* button = Put<vcl::TButton>(inner, f, "B_Grava");
    auto* bitBtn = Put<vcl::TBitBtn>(f, f, "B_Sair");
    auto* speed = Put<vcl::TSpeedButton>(inner, f, "SB_Busca");
    auto* check = Put<vcl::TCheckBox>(inner, f, "chkAtivo");
    auto* radio = Put<vcl::TRadioGroup>(outer, f, "RG_Tipo");
    auto* label = Put<vcl::TLabel>(inner, f, "Label1");

    HabilitaControles(f, false);
    EXPECT_TRUE(edit->ReadOnly());
    EXPECT_TRUE(edit->Enabled()); // an edit only becomes read-only
    for (vcl::TControl* c :
        std::initializer_list<vcl::TControl*>{memo, mask, button, bitBtn, speed, check, radio})
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    // Containers and labels are left as they are.
    EXPECT_TRUE(outer->Enabled());
    EXPECT_TRUE(inner->Enabled());
    EXPECT_TRUE(label->Enabled());

    HabilitaControles(f, true);
    EXPECT_FALSE(edit->ReadOnly());
    for (vcl::TControl* c :
        std::initializer_list<vcl::TControl*>{memo, mask, button, bitBtn, speed, check, radio})
        EXPECT_TRUE(c->Enabled()) << c->Name().toStdString();
}

TEST_F(Controls, RegistroAlteradoTellsARealChangeFromAVisit)
{
    EXPECT_FALSE(RegistroAlterado(nullptr));
    // The columns cover text, number and binary data, and foto starts as null so that a later
    // write goes from null to a value.
    exec(conn(),
        "create table public.reg (id numeric primary key, nome varchar(20), valor numeric, foto bytea)");
    exec(conn(), "insert into public.reg values (1, 'Ana', 1.5, null)");
    data::TQuery q(form());
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SetCachedUpdates(true);
    q.SQL().Add(QStringLiteral("select id, nome, valor, foto from public.reg where id = :id"));
    // Id 9 matches no row, which gives an open but empty dataset. The parameter is changed to 1
    // only after Close, and the reopened query then stands on the one stored row.
    q.ParamByName(QStringLiteral("id"))->SetAsInteger(9);
    EXPECT_FALSE(RegistroAlterado(&q)); // closed
    q.Open();
    EXPECT_FALSE(RegistroAlterado(&q)); // empty
    q.Close();
    q.ParamByName(QStringLiteral("id"))->SetAsInteger(1);
    q.Open();
    EXPECT_FALSE(RegistroAlterado(&q)); // browsing

    // Entering edit state alone is no change, and neither is assigning Ana over Ana; valor going
    // from 1.5 to 2.5 is. Each Cancel drops the pending values so that the next case begins from
    // the stored row.
    q.Edit();
    EXPECT_FALSE(RegistroAlterado(&q));
    q.FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("Ana")); // the same value again
    EXPECT_FALSE(RegistroAlterado(&q));
    q.FieldByName(QStringLiteral("valor"))->SetAsFloat(2.5);
    EXPECT_TRUE(RegistroAlterado(&q));
    q.Cancel();

    q.Edit();
    q.FieldByName(QStringLiteral("foto"))->SetAsBytes(QByteArray("\x01\x02", 2));
    EXPECT_TRUE(RegistroAlterado(&q));
    q.Cancel();

    q.Insert();
    EXPECT_FALSE(RegistroAlterado(&q));
    q.FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("Bia"));
    EXPECT_TRUE(RegistroAlterado(&q));
    q.Cancel();
}

class Export : public BridgeTest
{
protected:
    QString file(const QString& name) const { return QDir(tempRoot()).filePath(name); }
};

TEST_F(Export, SelecionaArquivoExportacaoAsksWithTheFilterAndTitle)
{
    // An answer without a name stands for a cancelled dialog, which the helper reports as an empty
    // string.
    driver().ExpectFileDialog(testsupport::File(std::nullopt));
    EXPECT_EQ(SelecionaArquivoExportacao(form()), QString());
    ASSERT_EQ(driver().History().size(), 1);
    const vcl::FileDialogRequest& asked = driver().History().first().File;
    EXPECT_EQ(asked.Mode, vcl::FileDialogRequest::Kind::Save);
    EXPECT_EQ(asked.Filter, QStringLiteral("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS"));
    EXPECT_EQ(asked.Title, QStringLiteral("Exportar dados do grid"));
}

TEST_F(Export, SelecionaArquivoExportacaoTakesTheExtensionOfTheChosenFilter)
{
    // Filter numbers start at 1 in the order of the filter string, so 1 is xlsx and 2 is xls. The
    // filter only supplies a missing extension: pedidos with filter 2 becomes pedidos.xls, while
    // pedidos.xls with filter 1 keeps what was typed.
    const struct
    {
        QString typed;
        int filter;
        QString expected;
    } cases[] = {
        {file("pedidos"), 1, file("pedidos.xlsx")}, {file("pedidos"), 2, file("pedidos.xls")},
        {file("pedidos.xls"), 1, file("pedidos.xls")},
        {file("pedidos.csv"), 2, file("pedidos.csv")}, // the export refuses it later
    };
    for (const auto& c : cases) {
        driver().ExpectFileDialog(testsupport::File(c.typed, c.filter));
        EXPECT_EQ(SelecionaArquivoExportacao(form()), c.expected) << c.typed.toStdString() << " " << c.filter;
    }
}

TEST_F(Export, SelecionaArquivoExportacaoAsksBeforeReplacingAFile)
{
    const QString existing = file("lista.xlsx");
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    vcl::ScriptedUiDriver::MessageAnswer question
        = testsupport::Message(QStringLiteral("Arquivo já existe. Deseja substituí-lo?"))
              .Icon(vcl::mtConfirmation)
              .Buttons({vcl::mbYes, vcl::mbNo});

    // The typed name has no extension, so the question can appear only if the helper looks for the
    // file after turning lista into lista.xlsx. Answering no gives the same empty result as
    // cancelling.
    driver().ExpectFileDialog(testsupport::File(file("lista"), 1));
    auto no = question;
    no.Answer = vcl::mrNo;
    driver().ExpectMessage(no);
    EXPECT_EQ(SelecionaArquivoExportacao(form()), QString());

    driver().ExpectFileDialog(testsupport::File(existing));
    auto yes = question;
    yes.Answer = vcl::mrYes;
    driver().ExpectMessage(yes);
    EXPECT_EQ(SelecionaArquivoExportacao(form()), existing);
}

class Preferences : public BridgeTest
{
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        vcl::TForm* f = form();
        auto* panel = Put<vcl::TPanel>(f, f, "Panel1");
        auto* nested = Put<vcl::TPanel>(panel, f, "Panel2");
        a = Put<vcl::TCheckBox>(f, f, "chkA");
        b = Put<vcl::TCheckBox>(panel, f, "chkB");
        c = Put<vcl::TCheckBox>(nested, f, "chkC");
    }

    // The row is found by window name plus the upper-cased session user, and the binary column is
    // decoded as UTF-8 so the tests can search it as text.
    std::string storedText(const std::string& form)
    {
        return scalar("select convert_from(preferencia, 'UTF8') from vorta.preferencia_usuario where form = '"
            + form + "' and username = upper(session_user::text)");
    }

    vcl::TCheckBox* a = nullptr;
    vcl::TCheckBox* b = nullptr;
    vcl::TCheckBox* c = nullptr;
};

TEST_F(Preferences, SavedStatesComeBackIntoTheCheckBoxesAtAnyDepth)
{
    a->SetChecked(true);
    b->SetChecked(false);
    c->SetChecked(true);
    GravaPreferenciasUsuario("F_Teste", form());
    const std::string text = storedText("F_Teste");
    EXPECT_NE(text.find("[chkA]"), std::string::npos);
    EXPECT_NE(text.find("[chkC]"), std::string::npos);
    EXPECT_NE(text.find("Checked=True"), std::string::npos);
    EXPECT_NE(text.find("Checked=False"), std::string::npos);

    // Each box is set to the opposite of its saved state, so a load that skipped one of them would
    // be noticed.
    a->SetChecked(false);
    b->SetChecked(true);
    c->SetChecked(false);
    CarregaPreferenciasUsuario("F_Teste", form());
    EXPECT_TRUE(a->Checked());
    EXPECT_FALSE(b->Checked());
    EXPECT_TRUE(c->Checked());

    // The file stays in the user's temporary folder.
    const QString fileName = DiretorioTemporario(form()) + QStringLiteral("F_Teste.INI");
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), text);
}

TEST_F(Preferences, ASecondSaveUpdatesTheOneRowOfThatWindow)
{
    // F_Teste is saved twice with F_Outra in between. Two rows in total show that the second save
    // reused its row, and the True still held by F_Outra shows that the window name keeps the rows
    // apart.
    a->SetChecked(true);
    GravaPreferenciasUsuario("F_Teste", form());
    GravaPreferenciasUsuario("F_Outra", form());
    a->SetChecked(false);
    GravaPreferenciasUsuario("F_Teste", form());
    EXPECT_EQ(scalar("select count(*) from vorta.preferencia_usuario"), "2");
    EXPECT_NE(storedText("F_Teste").find("Checked=False"), std::string::npos);
    EXPECT_NE(storedText("F_Outra").find("Checked=True"), std::string::npos);
    // Nothing is committed by the routine.
    EXPECT_EQ(seen("select count(*) from vorta.preferencia_usuario"), "0");
}

TEST_F(Preferences, WithoutStoredPreferenceTheFileIsEmptyAndNothingChanges)
{
    a->SetChecked(true);
    c->SetChecked(false);
    CarregaPreferenciasUsuario("F_Nova", form());
    EXPECT_TRUE(a->Checked());
    EXPECT_FALSE(b->Checked());
    EXPECT_FALSE(c->Checked());
    const QFileInfo info(DiretorioTemporario(form()) + QStringLiteral("F_Nova.INI"));
    EXPECT_TRUE(info.exists());
    EXPECT_EQ(info.size(), 0);
}

TEST_F(Preferences, ABadValueLeavesItsCheckBoxAndTheOthersStillLoad)
{
    // chkA has a value that is no boolean, chkB is valid, and chkC has a section without the
    // Checked key. The E prefix makes the server turn the escapes into line breaks.
    exec(conn(),
        "insert into vorta.preferencia_usuario values (1, upper(session_user::text), 'F_Teste', "
        "convert_to(E'[chkA]\\nChecked=Talvez\\n[chkB]\\nChecked=True\\n[chkC]\\nOutra=1\\n', 'UTF8'))");
    a->SetChecked(true);
    CarregaPreferenciasUsuario("F_Teste", form());
    EXPECT_TRUE(a->Checked());
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(c->Checked());
}

TEST_F(Preferences, ThePreferenceFolderIsTheUsersAlone)
{
    const QString folder = DiretorioTemporario(form());
    EXPECT_TRUE(folder.endsWith(u'/'));
    // Keeps only the group and other bits, which must be clear; the owner's own rights are not
    // tested.
    EXPECT_EQ(QFileInfo(folder).permissions()
            & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                | QFile::ExeOther),
        QFile::Permissions());

    // A folder that is a link somewhere else is refused.
    const QString target = QDir(tempRoot()).filePath("elsewhere");
    // The target folder really exists, so the refusal below comes from the link and not from a
    // missing folder.
    ASSERT_TRUE(QDir().mkpath(target));
    const QString link = QDir(tempRoot()).filePath("link");
    ASSERT_TRUE(QFile::link(target, link));
    app().SetTempFolder(link);
    EXPECT_THROW(DiretorioTemporario(form()), rtl::Exception);
    EXPECT_THROW(CarregaPreferenciasUsuario("F_Teste", form()), rtl::Exception);
    EXPECT_THROW(CarregaPreferenciasUsuario("../F_Teste", form()), rtl::Exception);
}

// Two sessions save the same window for the first time at once: the one that
// finds the other's row committed under the unique key updates it instead.
TEST_F(Preferences, ConcurrentFirstSavesLeaveOneRow)
{
    // The other session leaves its insert uncommitted, so our insert of the same key has to wait
    // for that transaction to end before PostgreSQL can decide whether it is a duplicate.
    exec(other(), "begin");
    exec(other(),
        "insert into vorta.preferencia_usuario values (nextval('vorta.sq_preferencia_usuario'), "
        "upper(session_user::text), 'F_Teste', convert_to('[chkA]\nChecked=False\n', 'UTF8'))");
    const std::string ours = scalar("select pg_backend_pid()::text");
    // The watcher needs its own connection: ours is blocked inside the save, and other() has a
    // transaction open, in which pg_stat_activity would keep returning the same snapshot.
    PGconn* watcher = openConnection();

    // Commits the other session once ours waits for its row.
    std::atomic<bool> sawWait{false};
    std::thread committer([&] {
        const std::string probe
            = "select count(*) from pg_stat_activity where pid = " + ours + " and wait_event_type = 'Lock'";
        // The number of probes is bounded, so if the wait never appears the commit below still
        // runs, the save can finish and the test fails on sawWait instead of hanging.
        for (int i = 0; i < 200000 && !sawWait; ++i) {
            PGresult* r = PQexec(watcher, probe.c_str());
            sawWait = PQresultStatus(r) == PGRES_TUPLES_OK && std::string(PQgetvalue(r, 0, 0)) == "1";
            PQclear(r);
        }
        PQclear(PQexec(other(), "commit"));
    });
    a->SetChecked(true);
    EXPECT_NO_THROW(GravaPreferenciasUsuario("F_Teste", form()));
    committer.join();
    EXPECT_TRUE(sawWait);
    database()->Commit();
    EXPECT_EQ(seen("select count(*) from vorta.preferencia_usuario"), "1");
    EXPECT_NE(storedText("F_Teste").find("Checked=True"), std::string::npos);
}

} // namespace
