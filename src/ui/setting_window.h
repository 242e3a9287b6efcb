// The settings dialog: the listening time limit and the choice of Bengali result digits.
#pragma once

#include "settings/settings_record.h"

#include <QDialog>
#include <QString>

#include <optional>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QSlider;

namespace tarnivo {

class SettingWindow : public QDialog {
    Q_OBJECT
public:
    // Builds the dialog from ui/SettingsWindow.ui and sets its controls from the settings file.
    SettingWindow();

    // Empty when the form was loaded with all its objects; else what is wrong, and the dialog
    // must not be shown.
    const QString& formError() const { return formError_; }

    // The error kind that tells the user what is wrong with the settings file, when the reading
    // at construction found a problem the user has not been told about yet.
    const std::optional<QString>& settingsNotice() const { return settingsNotice_; }

signals:
    // Sent once per OK with the "bangla" value just stored.
    void finished_signal(bool bangla);

public slots:
    void updateLabel();
    // OK: stores both settings and sends finished_signal.
    void updateSetting();

private:
    SettingsRecord setting;
    QCheckBox* timeCheck = nullptr;
    QSlider* slider = nullptr;
    QLabel* timeLabel = nullptr;
    QCheckBox* BanglaResult = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QString formError_;
    std::optional<QString> settingsNotice_;
};

} // namespace tarnivo
