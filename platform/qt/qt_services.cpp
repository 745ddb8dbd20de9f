/*
 * Puts the model's message boxes and choosers on screen with Qt dialogs. Each entry point first
 * makes sure the application exists and holds an ActivationReturn, so the previously active window
 * gets the keyboard back once the dialog closes. Requests are translated into Qt terms: button ids
 * and icon bits into QMessageBox values, "description|patterns" filters into name filters, and
 * chosen fonts back into face, height and weight. A folder request with a judge uses
 * JudgedFolderDialog, which asks the judge on every move and blocks OK for a rejected folder.
 */
#include "platform/qt/qt_services.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>

#include "platform/qt/qt_driver.h"
#include "platform/qt/text.h"
#include "platform/ui/messages.h"

namespace qtpeer {

namespace {

// Every id without its own case, IDOK included, maps to Ok. MessageBox relies on the ids of one
// box mapping to distinct values when it maps the answer back.
QMessageBox::StandardButton ToStandard(int id) {
    switch (id) {
        case ui::IDCANCEL: return QMessageBox::Cancel;
        case ui::IDABORT: return QMessageBox::Abort;
        case ui::IDRETRY: return QMessageBox::Retry;
        case ui::IDIGNORE: return QMessageBox::Ignore;
        case ui::IDYES: return QMessageBox::Yes;
        case ui::IDNO: return QMessageBox::No;
        default: return QMessageBox::Ok;
    }
}

// Only the icon bits are looked at, and an unknown icon shows none.
QMessageBox::Icon ToIcon(unsigned type) {
    switch (type & ui::MB_ICONMASK) {
        case ui::MB_ICONERROR: return QMessageBox::Critical;
        case ui::MB_ICONQUESTION: return QMessageBox::Question;
        case ui::MB_ICONWARNING: return QMessageBox::Warning;
        case ui::MB_ICONINFORMATION: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

}  // namespace

// Parts alternate between a description and its patterns, and the loop bound drops a last
// description that has no patterns. Empty parts are skipped, so "Texte|*.txt|" gives only "Texte
// (*.txt)".
QStringList ToNameFilters(const std::string& filter) {
    QStringList out;
    const QStringList parts = ToQString(filter).split('|', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        out << parts[i] + " (" + patterns + ")";
    }
    return out;
}

int QtServices::MessageBox(ui::Window*, const ui::MessageBoxRequest& request) {
    EnsureApplication();
    const ActivationReturn activation;
    QMessageBox box(ToIcon(request.type), ToQString(request.caption), ToQString(request.text));
    const std::vector<int> ids = ui::MessageBoxButtons(request.type);
    // Buttons carry the model's own labels from UiButtonText, not Qt's.
    for (int id : ids) box.addButton(ToStandard(id))->setText(UiButtonText(id));
    box.setDefaultButton(ToStandard(ui::MessageBoxDefault(request.type)));
    // A value that matches no button's standard value means the box was closed without pressing a
    // button.
    const int chosen = box.exec();
    for (int id : ids) {
        if (ToStandard(id) == chosen) return id;
    }
    // The close box answers Cancel where there is one, else the only button.
    for (int id : ids) {
        if (id == ui::IDCANCEL) return id;
    }
    // A box with several buttons and no Cancel still answers IDCANCEL when closed.
    return ids.size() == 1 ? ids[0] : ui::IDCANCEL;
}

std::optional<ui::FileDialogResult> QtServices::ChooseFile(ui::Window*, const ui::FileDialogRequest& request) {
    EnsureApplication();
    const ActivationReturn activation;
    // An untitled request takes its title from the string table, with the save flag choosing which
    // entry.
    QFileDialog dialog(nullptr, ToQString(request.title.empty() ? ui::LoadString(request.save ? 61441 : 61440) : request.title),
                       QString::fromStdString(request.folder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Multi-select takes precedence over mustExist when opening, and saving always accepts a new
    // name.
    dialog.setFileMode(request.save ? QFileDialog::AnyFile
                       : request.multiSelect ? QFileDialog::ExistingFiles
                       : request.mustExist   ? QFileDialog::ExistingFile
                                             : QFileDialog::AnyFile);
    // Qt asks before overwriting only when the request asks for it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    dialog.setNameFilters(ToNameFilters(request.filter));
    if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    ui::FileDialogResult result;
    for (const QString& f : dialog.selectedFiles()) result.paths.push_back(f.toStdString());
    // The index is zero-based among the filters that were set, and -1 when the selected filter is
    // not among them.
    result.filterIndex = static_cast<int>(dialog.nameFilters().indexOf(dialog.selectedNameFilter()));
    return result;
}

namespace {

// A folder chooser with a status line under the list: OK only for a folder the request accepts.
class JudgedFolderDialog : public QFileDialog {
public:
    explicit JudgedFolderDialog(const ui::FolderRequest& request)
        : QFileDialog(nullptr, ToQString(request.instruction), QString::fromStdString(request.folder)), request_(request) {
        setFileMode(QFileDialog::Directory);
        setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        status_ = new QLabel(this);
        // The status label is added as a new bottom row spanning every column of the dialog's
        // grid. If the layout is not a grid, the label stays an unplaced child.
        if (auto* grid = qobject_cast<QGridLayout*>(layout())) grid->addWidget(status_, grid->rowCount(), 0, 1, -1);
        connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) { Judge(path); });
        connect(this, &QFileDialog::directoryEntered, this, [this](const QString& path) { Judge(path); });
        // Judging the starting folder sets the status and the OK button before the user moves.
        Judge(QString::fromStdString(request.folder));
    }
    void accept() override {
        const QStringList chosen = selectedFiles();
        // Judged again here because the chosen path may differ from the last one judged. A
        // rejected folder leaves the dialog open.
        if (!chosen.isEmpty() && !request_.judge(chosen.first().toStdString()).acceptable) return;
        QFileDialog::accept();
    }

private:
    // Each judged path replaces the status text and enables or disables every accept-role button
    // of the dialog's button box.
    void Judge(const QString& path) {
        const ui::FolderVerdict verdict = request_.judge(path.toStdString());
        status_->setText(ToQString(verdict.status));
        if (auto* box = findChild<QDialogButtonBox*>())
            for (QAbstractButton* button : box->buttons())
                if (box->buttonRole(button) == QDialogButtonBox::AcceptRole) button->setEnabled(verdict.acceptable);
    }
    // A reference to the request. It stays valid because the dialog lives only inside
    // ChooseFolder.
    const ui::FolderRequest& request_;
    QLabel* status_ = nullptr;
};

}  // namespace

std::optional<std::string> QtServices::ChooseFolder(ui::Window*, const ui::FolderRequest& request) {
    EnsureApplication();
    const ActivationReturn activation;
    // Without a judge, Qt's static chooser is used, and an empty answer means the user cancelled.
    if (request.judge) {
        JudgedFolderDialog dialog(request);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return dialog.selectedFiles().first().toStdString();
    }
    QString folder = QFileDialog::getExistingDirectory(nullptr, ToQString(request.instruction), QString::fromStdString(request.folder),
                                                       QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (folder.isEmpty()) return std::nullopt;
    return folder.toStdString();
}

std::optional<ui::Colour> QtServices::ChooseColour(ui::Window*, const ui::ColourRequest& request) {
    EnsureApplication();
    const ActivationReturn activation;
    QColor c = QColorDialog::getColor(QColor(ui::RedOf(request.initial), ui::GreenOf(request.initial), ui::BlueOf(request.initial)));
    // Cancelling returns an invalid colour.
    if (!c.isValid()) return std::nullopt;
    return ui::Rgb(c.red(), c.green(), c.blue());
}

std::optional<ui::FontResult> QtServices::ChooseFont(ui::Window*, const ui::FontRequest& request) {
    EnsureApplication();
    const ActivationReturn activation;
    bool ok = false;
    QFont chosen = QFontDialog::getFont(&ok, ToQFont(request.initial));
    if (!ok) return std::nullopt;
    ui::FontResult result;
    // The face name is cut to at most 31 bytes after conversion.
    result.font.face = FromQString(chosen.family()).substr(0, 31);
    // The height is the negated pixel size of the font Qt matched: 16 px gives -16.
    result.font.height = -QFontInfo(chosen).pixelSize();
    result.font.weight = chosen.bold() ? ui::FW_BOLD : ui::FW_NORMAL;
    result.font.italic = chosen.italic();
    result.font.underline = chosen.underline();
    // Qt's font dialog offers no colour, so the requested one comes back unchanged.
    result.colour = request.colour;
    return result;
}

}  // namespace qtpeer
