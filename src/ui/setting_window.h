// The settings dialog: the listening time limit and the choice of Bengali result digits.
#pragma once

#include "settings/settings_record.h"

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
    // Builds the dialog from ui/SettingsWindow.ui and sets its controls from the settings file.
    SettingWindow();

    // Empty when the form was loaded with all its objects; else what is wrong, and the dialog
    // must not be shown.
    const QString& formError() const { return formError_; }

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
};

} // namespace tarnivo
