#pragma once

#include <QString>

namespace vcl {

class TApplication;

// The clipboard as the windows see it; reads and writes go through the UI driver.
class TClipboard
{
public:
    explicit TClipboard(TApplication& application);

    QString AsText() const;
    void SetAsText(const QString& text);
    void Clear() { SetAsText({}); }

private:
    TApplication& application_;
};

} // namespace vcl
