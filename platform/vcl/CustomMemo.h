#pragma once

#include "vcl/Strings.h"
#include "vcl/TextDocumentEdit.h"

#include <QPlainTextEdit>

#include <memory>

namespace vcl {

// A multi-line edit on a QPlainTextEdit; base of TMemo and the data memo.
class TCustomMemo : public TTextDocumentEdit<QPlainTextEdit>
{
public:
    explicit TCustomMemo(rtl::TComponent* owner);
    ~TCustomMemo() override;

    TStrings* Lines() const { return lines_.get(); }

private:
    std::unique_ptr<TStrings> lines_;
};

} // namespace vcl
