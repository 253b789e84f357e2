/*
 * Gathers the helpers that the windows share: lookups in the VORTA schemas, enabling of controls,
 * grid export, rounding and the user's saved check boxes. Several database routines only pass on
 * to the forms library, giving it Consultas(Owner) as the way to create queries on this plug-in's
 * database; the others run their own statement through Consulta. Preferences are written by
 * GravaPreferenciasUsuario as INI text in a table row, and CarregaPreferenciasUsuario brings them
 * back by way of a file in the protected temporary folder. InsereClausulaIn and LimpaClausulaIn
 * fill and empty a list of values stored under a key.
 */
#include "common/U_VORTA.h"

#include "common/Consultas.h"
#include "forms/RotinasBanco.h"

#include "data/DataSet.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "office/Workbook.h"
#include "rtl/Exceptions.h"
#include "rtl/IniContent.h"
#include "rtl/IniFile.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"
#include "vcl/BitBtn.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/CustomEdit.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridColumn.h"
#include "vcl/CxGridRecord.h"
#include "vcl/CxGridTableView.h"
#include "vcl/CxGridViewData.h"
#include "vcl/Edit.h"
#include "vcl/FileFilter.h"
#include "vcl/RadioGroup.h"
#include "vcl/SaveDialog.h"
#include "vcl/SpeedButton.h"
#include "vcl/WinControl.h"

#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>

namespace kalder2 {

namespace {

// The shared routines' queries, on the owner's "Data_Base", one line each.
forms::TNovaConsulta Consultas(rtl::TComponent* owner)
{
    // The function returned keeps the plain owner pointer, so it must not be used after the owner
    // is gone.
    return [owner](std::initializer_list<QString> linhas) -> std::unique_ptr<data::TCustomQuery> {
        return Consulta(owner, QStringList(linhas).join(QLatin1Char('\n')));
    };
}

// Every check box under the container, at any depth, in the order of the controls.
void ForEachCheckBox(vcl::TWinControl* container, const std::function<void(vcl::TCheckBox*)>& action)
{
    if (!container)
        return;
    // A check box is visited before the controls inside it, and the walk goes down into every
    // windowed child.
    for (vcl::TControl* control : container->Controls()) {
        if (auto* checkBox = dynamic_cast<vcl::TCheckBox*>(control))
            action(checkBox);
        if (auto* child = dynamic_cast<vcl::TWinControl*>(control))
            ForEachCheckBox(child, action);
    }
}

// The data-aware and grid-pack controls that HabilitaControles enables, by
// their class names.
const QSet<QString>& EnabledByName()
{
    // Names are compared whole, so a derived class that reports its own ClassName() is not covered
    // by its parent's entry.
    static const QSet<QString> names = {
        QStringLiteral("TDBCheckBox"),
        QStringLiteral("TcxRadioGroup"),
        QStringLiteral("TcxDBRadioGroup"),
        QStringLiteral("TcxDateEdit"),
        QStringLiteral("TcxDBDateEdit"),
        QStringLiteral("TDBLookupComboBox"),
        QStringLiteral("TcxGrid"),
        QStringLiteral("TcxDBCheckBox"),
    };
    return names;
}

// Plain and database edits stay enabled and only become read-only; other kinds of edit are
// disabled, as are buttons, radio groups, check boxes and the classes in EnabledByName(). Anything
// else, a label for instance, is left alone. The edit test must come first, because the second
// branch would disable a TEdit as well.
void HabilitaControle(vcl::TControl* control, bool habilita)
{
    const QString className = control->ClassName();
    auto* edit = dynamic_cast<vcl::TCustomEdit*>(control);
    if (dynamic_cast<vcl::TEdit*>(control) || className == QLatin1String("TDBEdit")) {
        edit->SetReadOnly(!habilita);
    } else if (edit) {
        control->SetEnabled(habilita);
    } else if (dynamic_cast<vcl::TButton*>(control) || dynamic_cast<vcl::TSpeedButton*>(control)
        || dynamic_cast<vcl::TRadioGroup*>(control) || dynamic_cast<vcl::TCheckBox*>(control)
        || EnabledByName().contains(className)) {
        control->SetEnabled(habilita);
    }
}

// The folder must be a real folder of this user that nobody else may enter:
// the preference files in it are read back as trusted text.
void ProtegePasta(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    struct stat info
    {
    };
    // lstat looks at the entry itself, so a symbolic link to a folder fails the S_ISDIR test,
    // where stat would have followed it. The owner is compared with the effective user, the one
    // under which files are created.
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        throw rtl::Exception(QStringLiteral("Pasta temporária inválida: %1").arg(folder));
    // Only the permission bits are compared. A folder with 0755 is narrowed to 0700, and one that
    // already has 0700 is not touched.
    if ((info.st_mode & 0777) != 0700 && ::chmod(path.constData(), 0700) != 0)
        throw rtl::Exception(QStringLiteral("Não foi possível proteger a pasta temporária: %1").arg(folder));
}

QString ArquivoPreferencias(vcl::TWinControl* container, const QString& nomeForm)
{
    // The window name becomes a file name: it may not leave the folder.
    if (nomeForm.isEmpty() || nomeForm.contains(u'/') || nomeForm.contains(u'\\')
        || nomeForm.startsWith(u'.'))
        throw rtl::Exception(QStringLiteral("Nome de janela inválido: %1").arg(nomeForm));
    // DiretorioTemporario ends its path with a slash, so the name follows directly. It also checks
    // the folder on each call, and an exception from there passes through here.
    return DiretorioTemporario(container) + nomeForm + QStringLiteral(".INI");
}

void GravaArquivo(const QString& fileName, const QByteArray& content)
{
    // QSaveFile writes to a temporary file and puts it in place of the target only on commit(), so
    // a failed write leaves the earlier file whole. A short write counts as a failure too.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw rtl::Exception(
            QStringLiteral("Não foi possível gravar %1: %2").arg(fileName, file.errorString()));
}

// A grid cell as a typed spreadsheet cell: by the column's field type when
// it has a field, else by the value's own type; a null value stays empty.
office::Cell CelulaDe(const rtl::Variant& valor, const data::TField* campo, const QString& texto)
{
    // Tested before the type, so that a null number or date leaves a blank cell and is not
    // converted.
    if (valor.IsNull() || valor.IsEmpty())
        return {};
    if (campo) {
        // Numbers and dates go over as values and not as the grid's text, so the spreadsheet can
        // sort and add them. Types outside these families take the text that the grid shows.
        switch (data::FamilyOf(campo->DataType())) {
        case data::TFieldFamily::Float:
            return office::Cell::Number(valor.AsDouble());
        case data::TFieldFamily::Integer:
            return office::Cell::Integer(valor.AsInt64());
        case data::TFieldFamily::DateTime:
            return office::Cell::DateTime(valor.AsDateTime());
        case data::TFieldFamily::Boolean:
            return office::Cell::Boolean(valor.AsBoolean());
        default:
            return office::Cell::Text(texto);
        }
    }
    switch (valor.Type()) {
    case rtl::VarType::Integer:
        return office::Cell::Integer(valor.AsInt64());
    case rtl::VarType::Double:
    case rtl::VarType::Currency:
        return office::Cell::Number(valor.AsDouble());
    case rtl::VarType::Date:
        return office::Cell::DateTime(valor.AsDateTime());
    case rtl::VarType::Boolean:
        return office::Cell::Boolean(valor.AsBoolean());
    default:
        return office::Cell::Text(texto);
    }
}

// The view as the grid shows it: the visible columns with their captions,
// the rows after the grid's filter and sort, and the footer when it has one.
void PreencheFolha(vcl::TcxGridTableView& view, office::Sheet& folha)
{
    // Captions go to row 0, record r to row r + 1 and the footer to the row after the last record:
    // with 3 records the footer is on row 4.
    const QList<vcl::TcxGridColumn*> colunas = view.VisibleColumnList();
    for (int c = 0; c < colunas.size(); ++c) {
        folha.SetText(0, c, colunas[c]->Caption());
        // Converts the grid's pixels to the sheet's unit: 70 pixels give a width of 10.
        folha.SetColumnWidth(c, colunas[c]->Width() / 7.0);
    }
    folha.SetRowBold(0);
    const int linhas = view.ViewData()->RowCount();
    for (int r = 0; r < linhas; ++r) {
        const vcl::TcxGridRecord registro = view.ViewData()->Rows(r);
        for (int c = 0; c < colunas.size(); ++c) {
            // c counts the visible columns only, while the record is read by the column's own
            // index. Using c for both would shift the values as soon as a column is hidden or
            // moved.
            const int item = colunas[c]->Index();
            folha.SetCell(
                r + 1, c, CelulaDe(registro.Values(item), colunas[c]->Field(), registro.DisplayTexts(item)));
        }
    }
    if (!view.OptionsView.Footer)
        return;
    // The footer row turns bold only when at least one visible column has a footer text.
    bool temRodape = false;
    for (int c = 0; c < colunas.size(); ++c) {
        const QString texto = view.FooterText(colunas[c]);
        if (!texto.isEmpty()) {
            folha.SetText(linhas + 1, c, texto);
            temRodape = true;
        }
    }
    if (temRodape)
        folha.SetRowBold(linhas + 1);
}

} // namespace

QString RetornaNomeEmpresa(rtl::TComponent* Owner, double CodigoEmpresa)
{
    // A code of 0 or less stands for all companies and needs no query. A positive code without a
    // row gives an empty text.
    if (CodigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    auto q = Consulta(Owner,
        QStringLiteral("select RAZAO_SOCIAL NOME from VORTA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"),
        {{"empresa", CodigoEmpresa}});
    q->Open();
    if (q->IsEmpty())
        return {};
    return rtl::AnsiUpperCase(q->FieldByName(QStringLiteral("NOME"))->AsString());
}

QImage RetornaLogotipoEmpresa(rtl::TComponent* Owner)
{
    // Here the company is the one set in the database session, not a parameter. No row, a null
    // column, bytes that are no image and any exception all end in a null image, so callers need
    // only one test.
    try {
        auto q = Consulta(Owner, QStringLiteral(R"(SELECT LOGOTIPO FROM VORTA_FIS.EMPRESA
 WHERE CODIGO_EMPRESA = VORTA.PKG_VORTA.GET_EMPRESA)"));
        q->Open();
        if (q->IsEmpty())
            return {};
        data::TField* logo = q->FieldByName(QStringLiteral("LOGOTIPO"));
        if (logo->IsNull())
            return {};
        QImage image;
        image.loadFromData(logo->AsBytes());
        return image;
    } catch (...) {
        // Without a logo a report simply shows none.
        return {};
    }
}

QString RetornaUsuario(rtl::TComponent* Owner)
{
    return forms::RetornaUsuario(Consultas(Owner));
}

int RetornaCodigoUsuario(rtl::TComponent* Owner)
{
    // UID is Oracle's number for the user of the database session.
    auto q = Consulta(Owner, QStringLiteral(R"(select uid "CODIGO_USER" from dual)"));
    q->Open();
    return q->FieldByName(QStringLiteral("CODIGO_USER"))->AsInteger();
}

// The table, the columns and the condition become part of the statement's text, and only the key
// is bound. The result is the first column of the first row, or Null when no row matches.
rtl::Variant BuscaValor(rtl::TComponent* Owner, const QString& Tabela, const QString& Campo,
    const QString& CampoChave, const QString& Condicao, const rtl::Variant& Chave)
{
    auto q = Consulta(Owner,
        QStringLiteral("SELECT ") + Campo + QStringLiteral(" FROM ") + Tabela + QStringLiteral(" WHERE ")
            + CampoChave + QStringLiteral(" = :1"));
    // The parentheses keep an OR inside the condition from widening the search beyond the key: "A
    // = 1 or B = 2" still applies only to rows with that key.
    if (!Condicao.isEmpty())
        q->SQL().Add(QStringLiteral("AND (") + Condicao + QStringLiteral(")"));
    // The key is bound as text, whatever its type, and the database converts it for the
    // comparison. BuscaValores binds it as it comes.
    q->ParamByName(QStringLiteral("1"))->SetAsString(rtl::VarToStr(Chave));
    q->Open();
    if (q->IsEmpty())
        return rtl::Variant::Null();
    return q->Fields(0)->Value();
}

// Reads several columns of one row in one query. The caller owns the result, which has one
// parameter per column, named after it and in the order of the select; a null pointer means that
// no row was found and must be tested for before use.
std::unique_ptr<data::TParams> BuscaValores(rtl::TComponent* Owner, const QString& Tabela,
    const QString& Campos, const QString& CampoChave, const QString& Condicao, const rtl::Variant& Chave)
{
    auto q = Consulta(Owner,
        QStringLiteral("SELECT ") + Campos + QStringLiteral(" FROM ") + Tabela + QStringLiteral(" WHERE ")
            + CampoChave + QStringLiteral(" = :1"));
    if (!Condicao.isEmpty())
        q->SQL().Add(QStringLiteral("AND (") + Condicao + QStringLiteral(")"));
    q->ParamByName(QStringLiteral("1"))->SetValue(Chave);
    q->Open();
    if (q->IsEmpty())
        return nullptr;
    auto result = std::make_unique<data::TParams>();
    for (int i = 0; i < q->FieldCount(); ++i) {
        data::TField* field = q->Fields(i);
        data::TParam* param = result->CreateParam(field->DataType(), field->FieldName(), data::ptInputOutput);
        // The value as text keeps the column's type on the parameter.
        param->SetValue(rtl::Variant(field->IsNull() ? QString() : field->AsString()));
    }
    return result;
}

rtl::Variant BuscaValorConfiguracao(rtl::TComponent* Owner, const QString& Campo)
{
    return forms::BuscaValorConfiguracao(Consultas(Owner), Campo);
}

rtl::Variant RetornaEmpresaAtual(rtl::TComponent* Owner)
{
    return forms::RetornaEmpresaAtual(Consultas(Owner));
}

// Lines are handled one by one, so a marker split over two lines is not found.
void SubstituiSQL(data::TQuery* Query, const QString& Marcador, const QString& Texto)
{
    // The query reads its parameters again at every change of its text: the
    // lines change together, once, and only when a marker was there.
    rtl::TStringList linhas = Query->SQL();
    bool mudou = false;
    for (int i = 0; i < linhas.Count(); ++i) {
        QString linha = SubstituiTexto(linhas[i], Marcador, Texto);
        if (linha != linhas[i]) {
            linhas[i] = std::move(linha);
            mudou = true;
        }
    }
    if (mudou)
        Query->SQL().Assign(linhas);
    // Closed even when no marker was found, so the caller has to open the query again in either
    // case.
    Query->Close();
}

double ProximoSequencial(rtl::TComponent* Owner, const QString& NomeSequence)
{
    const QString nome = NomeSequence.trimmed();
    try {
        // A sequence name cannot be a bound parameter, so it goes into the text, trimmed first.
        // Each call uses up a number, even if the caller then discards it.
        auto q = Consulta(
            Owner, QStringLiteral("SELECT ") + nome + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
        q->Open();
        return q->FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat();
    } catch (const std::exception&) {
        throw rtl::Exception(QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!"));
    }
}

// Goes through the whole tree under Container but leaves Container itself as it is. Children are
// handled before their parent, and a parent such as a panel is not changed, because
// HabilitaControle does not know its class.
void HabilitaControles(vcl::TWinControl* Container, bool Habilita)
{
    if (!Container)
        return;
    for (vcl::TControl* control : Container->Controls()) {
        auto* child = dynamic_cast<vcl::TWinControl*>(control);
        if (child && child->ControlCount() > 0)
            HabilitaControles(child, Habilita);
        HabilitaControle(control, Habilita);
    }
}

rtl::TDateTime DataHoraServidor(rtl::TComponent* Owner)
{
    return forms::DataHoraServidor(Consultas(Owner));
}

bool RegistroAlterado(data::TDataSet* Query)
{
    return forms::RegistroAlterado(Query);
}

// Removes the values stored under one key. InsereClausulaIn only adds rows, so a key that is used
// again has to be cleared here first.
void LimpaClausulaIn(rtl::TComponent* Owner, int Chave)
{
    auto q = Consulta(
        Owner, QStringLiteral("DELETE VORTA.CLAUSULA_IN WHERE CHAVE = :Chave"), {{"Chave", Chave}});
    q->ExecSQL();
}

namespace {

// The column of CLAUSULA_IN that takes a value of this kind.
QString ColunaClausulaIn(const rtl::Variant& Valor)
{
    // Integers, doubles and currency share one column. A kind not listed, such as a boolean, is
    // refused with an exception.
    switch (Valor.Type()) {
    case rtl::VarType::Integer:
    case rtl::VarType::Double:
    case rtl::VarType::Currency:
        return QStringLiteral("NUMERO");
    case rtl::VarType::Date:
        return QStringLiteral("DATA");
    case rtl::VarType::String:
        return QStringLiteral("CARACTER");
    default:
        throw rtl::Exception(QStringLiteral("Tipo de dado inválido!"));
    }
}

// The statement's line of that column.
QString LinhaColunaClausulaIn(const QString& Coluna)
{
    // The line also closes the column list that the INSERT in InsereClausulaIn opens.
    return Coluna == QLatin1String("DATA") ? QStringLiteral("DATA )") : Coluna + QStringLiteral(" ) ");
}

} // namespace

void InsereClausulaIn(rtl::TComponent* Owner, int Chave, const rtl::Variant& Valor)
{
    InsereClausulaIn(Owner, Chave, QList<rtl::Variant>{Valor});
}

void InsereClausulaIn(rtl::TComponent* Owner, int Chave, const QList<rtl::Variant>& Valores)
{
    // One statement per column, run for all its values at once (an array
    // execution: one round trip, a savepoint per list, not per key). Values
    // are bound with their own type, so numbers and dates never pass
    // through a text form.
    QMap<QString, QList<rtl::Variant>> porColuna;
    // The values 1, 2 and "A" become two lists, NUMERO with two and CARACTER with one, and so two
    // statements. An invalid value raises its exception here, before the first insert, so nothing
    // is stored by halves. An empty list runs no statement.
    for (const rtl::Variant& valor : Valores)
        porColuna[ColunaClausulaIn(valor)].append(valor);
    for (auto it = porColuna.cbegin(); it != porColuna.cend(); ++it) {
        auto q = Consulta(Owner,
            QStringLiteral("INSERT INTO VORTA.CLAUSULA_IN ( CHAVE , \n%1\nVALUES ( :CHAVE , :DADOS )")
                .arg(LinhaColunaClausulaIn(it.key())));
        q->ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(Chave);
        q->ParamByName(QStringLiteral("DADOS"))->SetValues(it.value());
        // The count must equal the number of values bound to DADOS; CHAVE is set once for the
        // whole list.
        q->Execute(int(it.value().size()));
    }
}

QString SubstituiTexto(const QString& Texto, const QString& Antigo, const QString& Novo)
{
    return forms::SubstituiTexto(Texto, Antigo, Novo);
}

// Each line is trimmed and followed by one blank, and the outer blanks go at the end. An empty
// line still adds its blank, so "a", an empty line and "b" give "a  b" with two blanks.
QString JuntaLinhas(const QString& Texto)
{
    // The pair comes first in the pattern; otherwise a Windows line end would count as two breaks
    // and add an empty line.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QString result;
    for (const QString& line : Texto.split(lineBreak))
        result += rtl::Trim(line) + u' ';
    return rtl::Trim(result);
}

void ExportaGridExcel(vcl::TcxGrid* Grid)
{
    const QString arquivo = SelecionaArquivoExportacao(Grid);
    // An empty name means that the user cancelled or declined to replace a file.
    if (arquivo.isEmpty())
        return;
    // Upper case lets ".xls" and ".XLS" pass alike. An unknown extension stops the export here,
    // before the workbook is built.
    const QString extensao = QStringLiteral(".") + QFileInfo(arquivo).suffix().toUpper();
    office::SpreadsheetFormat formato;
    if (extensao == QLatin1String(".XLS"))
        formato = office::SpreadsheetFormat::Xls;
    else if (extensao == QLatin1String(".XLSX"))
        formato = office::SpreadsheetFormat::Xlsx;
    else
        throw rtl::Exception(QStringLiteral("Extensão de arquivo não suportada!"));
    office::Workbook planilha;
    office::Sheet& folha = planilha.AddSheet(office::Workbook::DefaultSheetName());
    // A grid without an active view still gives a file, with an empty sheet.
    if (vcl::TcxGridTableView* view = Grid->ActiveView())
        PreencheFolha(*view, folha);
    planilha.SaveAs(arquivo, formato);
    forms::AplicacaoDe(Grid).MessageDlg(
        QStringLiteral("Exportação do grid concluída."), vcl::mtInformation, {vcl::mbOK});
}

QString SelecionaArquivoExportacao(rtl::TComponent* Owner)
{
    static const QString kFiltro = QStringLiteral("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
    // Same order as the filters in kFiltro, since the chosen filter picks the entry.
    static const QString kExtensoes[] = {QStringLiteral("xlsx"), QStringLiteral("xls")};
    vcl::TSaveDialog dialog(Owner);
    dialog.Filter = kFiltro;
    dialog.Title = QStringLiteral("Exportar dados do grid");
    if (!dialog.Execute())
        return {};
    // A name typed without extension takes the one of the chosen filter.
    const int filtro = (dialog.FilterIndex == 2) ? 1 : 0;
    QString fileName = dialog.FileName;
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName = vcl::ApplyDefaultExt(fileName, kExtensoes[filtro]);
    // Asked only after the extension is added, because "lista" may be free while "lista.xlsx"
    // exists.
    if (QFileInfo::exists(fileName)) {
        const vcl::TModalResult answer
            = forms::AplicacaoDe(Owner).MessageDlg(QStringLiteral("Arquivo já existe. Deseja substituí-lo?"),
                vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo});
        if (answer != vcl::mrYes)
            return {};
    }
    return fileName;
}

bool CategoriaPedidoAtiva(rtl::TComponent* Owner, double SequencialCategoria)
{
    return forms::CategoriaPedidoAtiva(Owner, Consultas(Owner), SequencialCategoria);
}

QString DiretorioTemporario(rtl::TComponent* Owner)
{
    QString folder = forms::AplicacaoDe(Owner).TempFolder();
    // Runs at every call, so the permissions are checked again each time the folder is about to be
    // used.
    ProtegePasta(folder);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// Positive halves go up: 2.5 is held as 25000, which splits into 2 and 5000 and gives 3. Negative
// amounts just lose their fraction, so -2.7 gives -2.
int ArredondaInteiro(rtl::Currency Valor)
{
    // Four decimals: the scaled value holds the fraction exactly.
    const qint64 inteiro = Valor.Scaled / 10000;
    const qint64 fracao = Valor.Scaled % 10000;
    return int(inteiro + ((Valor.Scaled > 0 && fracao >= 5000) ? 1 : 0));
}

// Rounds to the nearest value with ties to the even digit, working on a whole number in decimal.
// For 2.675 with 2 places the scaled value is 26750000000, which splits into 267 and exactly one
// half; 267 is odd, so the result is 2.68. In the same way 2.665 gives 2.66.
double ArredondaCasas(double Valor, int Casas)
{
    // Up to ten decimals hold what the figure prints as, without the binary
    // noise; large figures keep fewer, so the scaled value fits 64 bits.
    Casas = std::clamp(Casas, 0, 8);
    // Infinity and NaN have no digits, and llround has no defined result for them.
    if (!std::isfinite(Valor))
        return Valor;
    const double absoluto = std::fabs(Valor);
    // Counts the digits before the decimal point: 1234.5 gives 4. Figures below 1 count as one
    // digit, which also keeps 0 away from log10.
    const int inteiros = absoluto < 1 ? 1 : int(std::floor(std::log10(absoluto))) + 1;
    // With 12 digits before the point, 17 - 12 leaves 5 decimals, so the scaled value stays near
    // 17 digits.
    const int precisao = std::min(10, 17 - inteiros);
    // When fewer decimals can be kept than were asked for, the figure is returned unchanged.
    if (precisao < Casas)
        return Valor;
    const qint64 escalado = std::llround(Valor * std::pow(10.0, precisao));
    qint64 divisor = 1;
    for (int i = Casas; i < precisao; ++i)
        divisor *= 10;
    qint64 quociente = escalado / divisor;
    const qint64 resto = escalado % divisor;
    const qint64 metade = divisor / 2;
    // With a divisor of 1 there is nothing left to round, yet remainder and half are both 0 and
    // would look like a tie; the first test prevents that. The step follows the sign of the
    // remainder, so negative figures round away from zero in the same way.
    if (divisor > 1 && (std::llabs(resto) > metade || (std::llabs(resto) == metade && quociente % 2 != 0)))
        quociente += resto > 0 ? 1 : -1;
    return double(quociente) / std::pow(10.0, Casas);
}

int EntidadeAtiva(rtl::TComponent* Owner, double IdEntidade)
{
    return forms::EntidadeAtiva(Consultas(Owner), IdEntidade);
}

// Reading uses the parameters up: the rows are deleted once they are in the list, so a second call
// finds only what was stored since. The lines come in the order of n_value.
rtl::TStringList RetornaParametrosSessao(rtl::TComponent* Owner)
{
    rtl::TStringList lines;
    auto q = Consulta(
        Owner, QStringLiteral("select * from vorta.vorta_session where name like '*BDE*%' order by n_value"));
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
        const QString name
            = q->FieldByName(QStringLiteral("name"))->AsString().remove(QStringLiteral("*BDE*"));
        // The marker is cut out of the name, so a row "*BDE*X" with the value 5 becomes "X=5". In
        // the LIKE pattern the asterisks are ordinary characters and only the percent sign is a
        // wildcard.
        lines.Add(name + u'=' + q->FieldByName(QStringLiteral("c_value"))->AsString());
    }
    q->Close();
    auto d = Consulta(Owner, QStringLiteral("delete vorta.vorta_session where name like '*BDE*%'"));
    d->ExecSQL();
    return lines;
}

// Both values are worked out before the call, unlike with the ?: operator, so neither may depend
// on the condition to be valid.
rtl::Variant IIf(const rtl::Variant& Condicao, const rtl::Variant& SeVerdadeiro, const rtl::Variant& SeFalso)
{
    return Condicao.AsBoolean() ? SeVerdadeiro : SeFalso;
}

void GravaPreferenciasUsuario(const QString& NomeForm, vcl::TWinControl* Container)
{
    rtl::IniContent ini;
    // Each check box gets a section with its own name, so names must be unique under Container,
    // and renaming a box loses its saved state.
    ForEachCheckBox(Container, [&ini](vcl::TCheckBox* checkBox) {
        ini.Write(checkBox->Name(), QStringLiteral("Checked"),
            checkBox->Checked() ? QStringLiteral("True") : QStringLiteral("False"));
    });
    // Update, else insert; when another session inserted the same row in
    // between, the unique key refuses ours and the update runs again.
    auto q = Consulta(Container, QStringLiteral(R"(BEGIN
  UPDATE VORTA.PREFERENCIA_USUARIO
     SET PREFERENCIA = :PREFERENCIA
   WHERE USERNAME = USER
     AND FORM = :FORM;
 IF SQL%NOTFOUND THEN
   BEGIN
     INSERT INTO VORTA.PREFERENCIA_USUARIO (
       ID_PREFERENCIA_USUARIO,
       USERNAME,
       FORM,
       PREFERENCIA)
     VALUES (
       VORTA.SQ_PREFERENCIA_USUARIO.NEXTVAL,
       USER,
       :FORM,
       :PREFERENCIA
     );
   EXCEPTION
     WHEN DUP_VAL_ON_INDEX THEN
       UPDATE VORTA.PREFERENCIA_USUARIO
          SET PREFERENCIA = :PREFERENCIA
        WHERE USERNAME = USER
          AND FORM = :FORM;
   END;
 END IF;
END; )"));
    // Both parameters occur several times in the block and are set once, by name. The row belongs
    // to the database user (USER) and this form name.
    q->ParamByName(QStringLiteral("FORM"))->SetAsString(NomeForm);
    q->ParamByName(QStringLiteral("PREFERENCIA"))->SetAsBlob(ini.Serialize());
    q->ExecSQL();
}

// Only check boxes are restored, matched by name, so a box added since the last save keeps the
// state it has.
void CarregaPreferenciasUsuario(const QString& NomeForm, vcl::TWinControl* Container)
{
    auto q = Consulta(Container, QStringLiteral(R"(SELECT P.PREFERENCIA
  FROM VORTA.PREFERENCIA_USUARIO P
 WHERE P.USERNAME = USER
   AND P.FORM = :FORM )"),
        {{"FORM", NomeForm}});
    q->Open();
    QByteArray content;
    if (!q->IsEmpty())
        content = q->FieldByName(QStringLiteral("PREFERENCIA"))->AsBytes();
    q->Close();

    const QString fileName = ArquivoPreferencias(Container, NomeForm);
    // Written even when the user has no saved row: the empty content then replaces an earlier
    // file, whose old settings would otherwise be read.
    GravaArquivo(fileName, content);
    const rtl::TIniFile ini(fileName);
    ForEachCheckBox(Container, [&ini](vcl::TCheckBox* checkBox) {
        const QString value = ini.ReadString(checkBox->Name(), QStringLiteral("Checked"), {});
        // Starts from the box's present state.
        bool checked = checkBox->Checked();
        // A missing or unreadable value leaves the box as it is.
        if (!value.isEmpty() && rtl::TryStrToBool(value, checked))
            checkBox->SetChecked(checked);
    });
}

} // namespace kalder2
