// "Syntaxe des comptes" (194), of the municipal mode: whether the account syntax is used, the pattern
// list a number of each account kind matches, whether accounts without a point are grouped
// automatically and each kind's grouping level (0 to 3). It edits a copy; the caller stores it on OK.
#pragma once

#include "platform/ui/dialog.h"
#include "vizadu/document/core/parts.h"

namespace frame {

inline constexpr int kTemplateSyntaxeComptes = 194;

class CCompteSyntDlg : public ui::Dialog {
public:
    explicit CCompteSyntDlg(const SyntaxeComptes& syntaxe);
    SyntaxeComptes syntaxe;  // after OK: every field of the dialog

protected:
    bool OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& dx) override;

private:
    void ApplyEnabling();
};

}  // namespace frame
