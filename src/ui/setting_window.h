// The settings dialog: the listening time limit, the choice of Bengali result digits, whether
// answers are read aloud, and the recognition service with its address and key.
#pragma once

#include "settings/settings.h"

#include <QDialog>
#include <QString>

#include <stop_token>
#include <thread>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QDialogButtonBox;
class QLabel;
class QSlider;

namespace tarnivo {

class SettingWindow : public QDialog {
    Q_OBJECT
public:
    // Builds the dialog from ui/SettingsWindow.ui and sets its controls from `settingsFile`,
    // which OK writes.
    explicit SettingWindow(QString settingsFile);

    // Empty when the form was loaded with all its objects; else what is wrong, and the dialog
    // must not be shown.
    const QString& formError() const { return formError_; }

    // What the reading at construction found wrong with the settings file; nullopt when all was
    // well. The main window decides whether the user still has to be told.
    const SettingsReading& settingsReading() const { return reading_; }

signals:
    // Sent once per OK with the "bangla" value just stored.
    void finished_signal(bool bangla);
    // After that OK, when it first kept a file it could not read: where the file now is.
    void keptUnreadable(const QString& keptPath);

public slots:
    void updateLabel();
    // OK: stores both settings and sends finished_signal.
    void updateSetting();
    // Sends one second of silence to the service the fields name, off the window's thread,
    // and says in the dialog what came back.
    void tryService();

signals:
    // The trial's outcome has been put in the dialog.
    void trialFinished(const QString& line);

private:
    SettingsFile file_;
    SettingsReading reading_;
    Settings setting;
    QCheckBox* timeCheck = nullptr;
    QSlider* slider = nullptr;
    QLabel* timeLabel = nullptr;
    QCheckBox* BanglaResult = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QCheckBox* speakCheck = nullptr;
    QComboBox* serviceCombo = nullptr;
    QLineEdit* serviceUrlEdit = nullptr;
    QLineEdit* serviceKeyEdit = nullptr;
    QPushButton* tryButton = nullptr;
    QLabel* tryResult = nullptr;
    QString formError_;
    // The settings the service fields give, over `base`.
    Settings withServiceFields(Settings base) const;
    void showServiceDefaults();
    // Last, so that it is stopped and joined before the widgets go.
    std::jthread trial_;
};

} // namespace tarnivo
