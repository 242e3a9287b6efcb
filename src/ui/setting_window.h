// The settings dialog: the listening time limit, the choice of Bengali result digits, and
// whether answers are read aloud.
#pragma once

#include "settings/settings.h"

#include <QDialog>
#include <QString>

class QCheckBox;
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
    QString formError_;
};

} // namespace tarnivo
