#pragma once

#include "data/DataTypes.h"
#include "vcl/Form.h"

#include <QString>
#include <QStringList>

class QVBoxLayout;

namespace data {
class TDataSet;
}
namespace vcl {
class TBevel;
class TPanel;
class TToolBar;
} // namespace vcl

namespace kalder {

// The frame every window of the plug-in derives from: single border,
// centred, key preview on, "MS Sans Serif" 8, and a white tool panel across
// the top (Panel_TopToolBar, ToolBar1 with 70 x 26 buttons,
// Template_Separator1, Panel_Separator_1 and the bottom line Bevel_Panel).
// The window's own controls, put on it with SetParent, stack below.
//
// Like every base window, it does not call Created(): the window class made
// last does, once all its components exist.
class TCF_Global_FormXE : public vcl::TForm
{
public:
    explicit TCF_Global_FormXE(rtl::TComponent* owner);
    ~TCF_Global_FormXE() override;

    QString ClassName() const override { return QStringLiteral("TCF_Global_FormXE"); }

    vcl::TPanel* Panel_ToolBar;
    vcl::TPanel* Panel_TopToolBar;
    vcl::TToolBar* ToolBar1;
    vcl::TBevel* Template_Separator1;
    vcl::TPanel* Panel_Separator_1;
    vcl::TBevel* Bevel_Panel;

    // Enter: in a data grid the next column (wrapping); elsewhere the key is
    // dropped and the focus moves on, a memo included.
    void FormKeyPress(vcl::TObject* Sender, QChar& Key);

    // Each named field gets exactly `Flags` and is not required; a name the
    // dataset lacks raises its field-not-found error.
    static void SetFlagField(data::TDataSet& DataSet, const QStringList& Field, data::TProviderFlags Flags);
    // The key fields (exact names, case included) get update, where and key;
    // every other field loses only its where flag, so rows are located by
    // their keys alone.
    static void SetFlagKey(data::TDataSet& DataSet, const QStringList& Keys);

protected:
    QVBoxLayout* LayoutJanela() const { return layout_; }

private:
    QVBoxLayout* layout_;
};

} // namespace kalder
