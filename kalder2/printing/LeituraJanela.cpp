/*
 * Gives the layouts short access to a host window: controls, queries and the printer are looked up
 * by component name as the type the helper needs, columns are read from a dataset's current row,
 * and values are turned into text with the masks of the forms. Nothing is kept between calls, so a
 * result reflects the window or row at that moment. ExigeProdutos is the gate a layout passes with
 * its opened report before it prints.
 */
#include "printing/LeituraJanela.h"

#include "common/NumEdit.h"
#include "common/Rotinas.h"
#include "forms/Recusa.h"

#include "data/Field.h"
#include "data/Query.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"
#include "vcl/Control.h"
#include "vcl/CustomCheckBox.h"
#include "vcl/CustomRadioGroup.h"
#include "vcl/DateTimePicker.h"

namespace kalder2::printing {

QString Texto(const TJanelaImpressao& Janela, const QString& Nome)
{
    return Janela.Componente<vcl::TControl>(Nome).Text();
}

QString TextoOu(const TJanelaImpressao& Janela, const QString& Nome, const QString& Alternativa)
{
    const QString texto = Texto(Janela, Nome);
    return texto.isEmpty() ? Alternativa : texto;
}

bool Marcado(const TJanelaImpressao& Janela, const QString& Nome)
{
    return Janela.Componente<vcl::TCustomCheckBox>(Nome).Checked();
}

int ItemSelecionado(const TJanelaImpressao& Janela, const QString& Nome)
{
    return Janela.Componente<vcl::TCustomRadioGroup>(Nome).ItemIndex();
}

rtl::TDateTime Data(const TJanelaImpressao& Janela, const QString& Nome)
{
    return Janela.Componente<vcl::TDateTimePicker>(Nome).Date();
}

rtl::TDateTime Hora(const TJanelaImpressao& Janela, const QString& Nome)
{
    return Janela.Componente<vcl::TDateTimePicker>(Nome).Time();
}

double Valor(const TJanelaImpressao& Janela, const QString& Nome)
{
    auto& controle = Janela.Componente<vcl::TControl>(Nome);
    // A TNumEdit gives its own value; another control has its text parsed by the same class with
    // the active decimal separator, so a plain edit can hold the number too.
    if (auto* numerico = dynamic_cast<TNumEdit*>(&controle))
        return numerico->Value();
    return TNumEdit::ValueOf(controle.Text(), rtl::ActiveFormatSettings().DecimalSeparator);
}

data::TQuery& Consulta(const TJanelaImpressao& Janela, const QString& Nome)
{
    return Janela.Componente<data::TQuery>(Nome);
}

rdprint::TRDprint& Impressora(const TJanelaImpressao& Janela, const QString& Nome)
{
    return Janela.Componente<rdprint::TRDprint>(Nome);
}

vcl::TControl* Controle(const TJanelaImpressao& Janela)
{
    // The cast is to a reference, so a window that is not a TControl throws std::bad_cast and the
    // returned pointer is never null.
    return &dynamic_cast<vcl::TControl&>(Janela.Janela());
}

QString TextoSemProdutos()
{
    return QStringLiteral("Não há produtos para imprimir!");
}

QString TextoSemProdutosPedidos()
{
    // A load list just built has no invoice yet: say so, not only that it is empty.
    return TextoSemProdutos()
        + QStringLiteral("\n\nOs pedidos escolhidos ainda não têm nota fiscal emitida com os lotes de "
                         "produção dos produtos. O documento pode ser impresso depois que os pedidos "
                         "forem faturados.");
}

void ExigeProdutos(TJanelaImpressao& Janela, const data::TDataSet& Relatorio)
{
    // The window's dynamic type picks the wording: a TCertificadoInspecao gets the longer text
    // about orders without an invoice, another window the short one.
    if (Relatorio.IsEmpty())
        forms::Recusa(Controle(Janela),
            dynamic_cast<const TCertificadoInspecao*>(&Janela) ? TextoSemProdutosPedidos()
                                                               : TextoSemProdutos(),
            vcl::mtError);
}

QString Coluna(const data::TDataSet& Dados, const QString& Nome)
{
    return Dados.FieldByName(Nome)->AsString();
}

double ColunaNumero(const data::TDataSet& Dados, const QString& Nome)
{
    return Dados.FieldByName(Nome)->AsFloat();
}

rtl::TDateTime ColunaData(const data::TDataSet& Dados, const QString& Nome)
{
    return Dados.FieldByName(Nome)->AsDateTime();
}

QString Peso(double Valor, int Largura)
{
    // The mask groups thousands and keeps three decimals: 1234.5 becomes 1.234,500 where the
    // process separates thousands with a dot and decimals with a comma.
    return AlinhaDireita(rtl::FormatFloat(QStringLiteral(",0.000"), Valor), Largura);
}

QString Quantidade(double Valor, int Largura)
{
    return AlinhaDireita(rtl::FormatFloat(QStringLiteral(",0.00"), Valor), Largura);
}

QString Vias(double Valor)
{
    // Pads to at least two digits: 3 prints as 03, while 120 keeps its three.
    return rtl::FormatFloat(QStringLiteral("00"), Valor);
}

QString HoraLacre(rtl::TDateTime Hora)
{
    // TDateTime holds midnight as 0, so a seal time of 00:00 prints blank too.
    return Hora == 0 ? QString() : rtl::TimeToStr(Hora);
}

QString Dia(rtl::TDateTime Data)
{
    return rtl::FormatDateTime(QStringLiteral("dd"), Data);
}

QString Mes(rtl::TDateTime Data)
{
    // The month goes to NomeMes by its number, while Dia and Ano rely on date masks.
    return NomeMes(std::uint8_t(DecompoeDataHora(Data).Mes));
}

QString Ano(rtl::TDateTime Data, bool QuatroDigitos)
{
    return rtl::FormatDateTime(QuatroDigitos ? QStringLiteral("yyyy") : QStringLiteral("yy"), Data);
}

} // namespace kalder2::printing
