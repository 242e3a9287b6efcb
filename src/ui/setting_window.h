// The settings dialog: the listening time limit, the choice of Bengali result digits, whether
// answers are read aloud, and the recognition service with its address and key.
#pragma once

#include "settings/key_store.h"
#include "settings/settings.h"
#include "speech/service_settings.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>
#include <stop_token>
#include <string>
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
    // which OK writes. A key the user types goes into `keys` (the desktop's keyring) where it
    // takes it, and into the settings file where it does not.
    explicit SettingWindow(QString settingsFile,
                           std::shared_ptr<KeyStore> keys = defaultKeyStore());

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
    std::shared_ptr<KeyStore> keys_;
    // The kind and key the key field stood for when it was last filled or saved: a key
    // unchanged since stays where it is, in the file or in the keyring.
    speech::ServiceKind keyKind_ = speech::ServiceKind::Web;
    std::optional<std::string> shownKey_;
    // The address field's text as the dialog filled it: unchanged, the file's address stays.
    QString shownUrl_;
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
    speech::ServiceKind chosenKind() const;
    // Fills the key field for `kind`: the file's key, else the one the keyring keeps for it.
    void showKeyOf(speech::ServiceKind kind);
    // Where OK puts the key of the field: into the keyring when it was changed and the keyring
    // takes it (the file then has none), else into the file; taken away from both when the
    // field was emptied.
    void placeKey(Settings& chosen);
    void showServiceDefaults();
    // Last, so that it is stopped and joined before the widgets go.
    std::jthread trial_;
};

} // namespace tarnivo
