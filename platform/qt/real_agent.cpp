// SPDX-License-Identifier: GPL-3.0-or-later
// The agent of the real window: a person answers real message boxes, file
// dialogs and modal dialogs.

#include "platform/application.h"
#include "platform/dialog.h"
#include "platform/qt/impl.h"
#include "platform/user_agent.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStringList>

#include <algorithm>

namespace plat {

namespace {

// "Name(*.bin)|*.bin|All files(*.*)|*.*|" -> Qt name filters. The names are
// shown as written; the patterns in the parentheses Qt reads are the
// filter's own, with "*.*" meaning every file.
QStringList NameFilters(const std::string& filter) {
    QStringList parts = QString::fromUtf8(filter.c_str()).split('|');
    QStringList out;
    // Name and pattern alternate, and the closing bar leaves an empty last part that finds no
    // partner. "Bin|*.bin;*.rom|All|*.*|" splits into five parts and gives "Bin (*.bin *.rom)" and
    // "All (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        // Qt takes the dot in "*.*" literally and would hide files without an extension.
        for (QString& p : patterns)
            if (p == "*.*")
                p = "*";
        if (name.isEmpty())
            continue;
        out << name + " (" + patterns.join(' ') + ")";
    }
    return out;
}

// A box with a short text is narrow, and its window manager cuts the title
// to fit: the text keeps the box as wide as its title and the title bar's
// buttons need. A text of several lines (a summary) keeps it as wide as its
// widest line too, up to half the screen, so that no line is cut.
void KeepTitleWhole(QMessageBox& box) {
    const QFontMetrics metrics = box.fontMetrics();
    // Six line heights stand for the title bar's buttons and grow with the font. A title of 80 at
    // a height of 16 gives 80 + 96 = 176.
    int width = metrics.horizontalAdvance(box.windowTitle()) + 6 * metrics.height();
    int widest = 0;
    for (const QString& line : box.text().split('\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const QScreen* screen = box.screen();
    const int most = screen ? screen->availableGeometry().width() / 2 : widest;
    // The cap applies to the text alone, never to the title. With a widest line of 900 and half a
    // screen of 640, the box gets 640. Without a screen to ask, the widest line counts in full.
    width = std::max(width, std::min(widest, most));
    // QMessageBox works out its own fixed size from its contents, so a minimum set on the box
    // would not last. The label inside is widened instead, by the object name Qt gives it.
    box.setStyleSheet(QStringLiteral("QLabel#qt_msgbox_label { min-width: %1px; }").arg(width));
}

// Each question is a box on the stack whose exec() runs its own event loop until the person
// answers, so the caller simply waits for the result. Texts come in as UTF-8.
class RealAgent : public UserAgent {
public:
    void MessageBox(const std::string& text, const std::string& caption) override {
        // No widget may be made before the QApplication exists, so this comes first in each method
        // that shows one.
        EnsureApplication();
        QMessageBox box(QMessageBox::Information, QString::fromUtf8(caption.c_str()),
                        QString::fromUtf8(text.c_str()), QMessageBox::Ok,
                        QApplication::activeWindow());
        KeepTitleWhole(box);
        box.exec();
    }

    bool AskYesNo(const std::string& text, const std::string& caption) override {
        EnsureApplication();
        QMessageBox box(QMessageBox::Question, QString::fromUtf8(caption.c_str()),
                        QString::fromUtf8(text.c_str()), QMessageBox::Yes | QMessageBox::No,
                        QApplication::activeWindow());
        // Enter on an unread question answers No; only a click on Yes, or choosing it by key,
        // gives true.
        box.setDefaultButton(QMessageBox::No);
        KeepTitleWhole(box);
        return box.exec() == QMessageBox::Yes;
    }

    SaveChoice AskSaveChanges(const std::string& text, const std::string& caption) override {
        EnsureApplication();
        QMessageBox box(QMessageBox::Warning, QString::fromUtf8(caption.c_str()),
                        QString::fromUtf8(text.c_str()),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                        QApplication::activeWindow());
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
        KeepTitleWhole(box);
        const int answer = box.exec();
        // Whatever is neither Save nor Discard counts as Cancel, so closing the box loses nothing.
        return answer == QMessageBox::Save      ? SaveChoice::Save
               : answer == QMessageBox::Discard ? SaveChoice::Discard
                                                : SaveChoice::Cancel;
    }

    ChangedChoice AskChangedOnDisk(const std::string& text, const std::string& caption) override {
        EnsureApplication();
        QMessageBox box(QMessageBox::Warning, QString::fromUtf8(caption.c_str()),
                        QString::fromUtf8(text.c_str()), QMessageBox::NoButton,
                        QApplication::activeWindow());
        QPushButton* overwrite = box.addButton("Overwrite", QMessageBox::DestructiveRole);
        QPushButton* saveAs = box.addButton("Save As...", QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        // Two of the buttons are not standard ones, so exec() has no fixed value for them; the
        // clicked button itself is compared. Escape counts as a click on Cancel.
        return box.clickedButton() == overwrite ? ChangedChoice::Overwrite
               : box.clickedButton() == saveAs  ? ChangedChoice::SaveAs
                                                : ChangedChoice::Cancel;
    }

    std::optional<std::string> ChooseFile(const FileDialogOptions& o) override {
        EnsureApplication();
        QFileDialog dlg(QApplication::activeWindow());
        dlg.setAcceptMode(o.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // A file that need not exist calls for AnyFile, which accepts a typed new name.
        // ExistingFile is used only for opening with mustExist.
        dlg.setFileMode(o.save || !o.mustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        // Hides the patterns that NameFilters puts in parentheses, so the person sees the names as
        // the caller wrote them.
        dlg.setOption(QFileDialog::HideNameFilterDetails, true);
        dlg.setOption(QFileDialog::DontConfirmOverwrite, !o.promptOverwrite);
        dlg.setNameFilters(NameFilters(o.filter));
        dlg.setWindowTitle(
            QString::fromUtf8(o.title.empty() ? (o.save ? "Save As" : "Open") : o.title.c_str()));
        if (!o.defaultExt.empty())
            dlg.setDefaultSuffix(QString::fromUtf8(o.defaultExt.c_str()));
        if (!o.folder.empty())
            dlg.setDirectory(QFile::decodeName(o.folder.c_str()));
        if (!o.initialName.empty())
            dlg.selectFile(QString::fromUtf8(o.initialName.c_str()));
        // Cancelling gives no value, which the caller can tell from any path.
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return std::nullopt;
        return QFile::encodeName(dlg.selectedFiles().first()).toStdString();
    }

    int RunModal(Dialog& dialog) override {
        // -1 says that the window could not be created; there is then nothing to run or destroy.
        if (!dialog.Create(false))
            return -1;
        // The result is kept before the window is destroyed.
        int result = dialog.RunModalLoop();
        dialog.DestroyWindow();
        return result;
    }
};

RealAgent g_realAgent;
// Null means that the real agent answers.
UserAgent* g_agent = nullptr;

} // namespace

// Looked up for every question, so an installed agent counts from the next one on.
UserAgent& Agent() {
    return g_agent ? *g_agent : g_realAgent;
}

// The pointer is only kept, not owned: the agent must live until another is installed. Null brings
// the real one back.
void InstallAgent(UserAgent* agent) {
    g_agent = agent;
}

// An agent that does not override these three questions gives the answer that changes nothing: No
// here, Cancel for the other two.
bool UserAgent::AskYesNo(const std::string&, const std::string&) {
    return false;
}

SaveChoice UserAgent::AskSaveChanges(const std::string&, const std::string&) {
    return SaveChoice::Cancel;
}

ChangedChoice UserAgent::AskChangedOnDisk(const std::string&, const std::string&) {
    return ChangedChoice::Cancel;
}

// The functions the program calls: each passes the question to the current agent, with the
// application's name as caption.
void MessageBox(const std::string& textUtf8) {
    Agent().MessageBox(textUtf8, AppName());
}

bool AskYesNo(const std::string& textUtf8) {
    return Agent().AskYesNo(textUtf8, AppName());
}

SaveChoice AskSaveChanges(const std::string& textUtf8) {
    return Agent().AskSaveChanges(textUtf8, AppName());
}

ChangedChoice AskChangedOnDisk(const std::string& textUtf8) {
    return Agent().AskChangedOnDisk(textUtf8, AppName());
}

} // namespace plat
