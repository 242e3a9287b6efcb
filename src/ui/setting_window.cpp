#include "ui/setting_window.h"

#include "core/display_text.h"
#include "pipeline/answer_speaker.h"
#include "pipeline/error_kinds.h"
#include "pipeline/service_choice.h"
#include "settings/settings_writer.h"
#include "speech/language.h"
#include "speech/transcriber.h"
#include "ui/app_context.h"
#include "ui/failure_lines.h"
#include "ui/form_loader.h"
#include "ui/message_boxes.h"
#include "ui/screen_fit.h"
#include "ui/window_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

namespace tarnivo {

namespace {

const QString kForm = QStringLiteral("ui/SettingsWindow.ui");

QString labelText(int seconds) {
    return qtText(window_text::kTimeLabel) + QString::number(seconds);
}

// The combo box's rows, in order.
constexpr speech::ServiceKind kServiceRows[] = {
    speech::ServiceKind::Web, speech::ServiceKind::Cloud, speech::ServiceKind::OpenAi};

std::optional<std::string> fieldText(const QLineEdit* edit) {
    const QString text = edit->text().trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<std::string>(text.toStdString());
}

// Why answers cannot be read aloud, in the dialog's words: the voice's own are English.
std::string_view voiceProblemText(speech::VoiceProblem problem) {
    switch (problem) {
    case speech::VoiceProblem::NoVoice:
        return window_text::kNoVoice;
    case speech::VoiceProblem::NoOutputDevice:
        return window_text::kNoOutputDevice;
    case speech::VoiceProblem::DeviceFailed:
        return window_text::kOutputDeviceFailed;
    }
    return window_text::kNoVoice;
}

// What the trial's answer says about the service, in the dialog's words. The key never shows,
// even if a service were to echo it.
QString trialLine(const speech::Result<speech::Alternatives>& heard, const std::string& key) {
    if (heard.ok()) {
        QString words = QString::fromStdString(visibleControls(heard.value().front()));
        if (!key.empty()) {
            words.replace(QString::fromStdString(key), QStringLiteral("•••"));
        }
        return qtText(window_text::kTrialHeard).arg(words);
    }
    const speech::Error& error = heard.error();
    if (error.kind == speech::ErrorKind::NotUnderstood) {
        return qtText(window_text::kTrialSilent);
    }
    return serviceFailureLine(error);
}

} // namespace

SettingWindow::SettingWindow(QString settingsFile, std::shared_ptr<KeyStore> keys)
    : QDialog(nullptr), file_(std::move(settingsFile)), keys_(std::move(keys)) {
    const QString formFile = formPath(kForm);
    if (const FormLoadResult loaded = loadFormInto(*this, formFile); !loaded.ok) {
        formError_ = loaded.error;
        return;
    }
    // A file that cannot be read gives the default record; OK then writes a sound file back.
    reading_ = file_.read();
    setting = settingsOf(reading_);

    FormObjects objects(*this);
    timeCheck = objects.find<QCheckBox>("listenTimeCBox");
    slider = objects.find<QSlider>("listenTimeSlider");
    timeLabel = objects.find<QLabel>("label");
    BanglaResult = objects.find<QCheckBox>("BanglaResCBox");
    buttonBox = objects.find<QDialogButtonBox>("buttonBox");
    speakCheck = objects.find<QCheckBox>("speakCBox");
    serviceCombo = objects.find<QComboBox>("serviceCombo");
    serviceUrlEdit = objects.find<QLineEdit>("serviceUrlEdit");
    serviceKeyEdit = objects.find<QLineEdit>("serviceKeyEdit");
    tryButton = objects.find<QPushButton>("tryButton");
    tryResult = objects.find<QLabel>("tryResult");
    if (!objects.complete()) {
        formError_ = objects.missingText(formFile);
        return;
    }

    timeLabel->setText(labelText(slider->value()));
    connect(slider, &QSlider::valueChanged, this, &SettingWindow::updateLabel);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &SettingWindow::updateSetting);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &SettingWindow::reject);

    // The same reading of "limit" as the worker's, so the dialog shows the limit that a
    // request will use; the slider keeps the stored value inside its range.
    if (setting.limit.has_value()) {
        timeCheck->setChecked(true);
        const auto clamped =
            std::clamp<std::int64_t>(*setting.limit, slider->minimum(), slider->maximum());
        slider->setValue(static_cast<int>(clamped));
    } else {
        timeCheck->setChecked(false);
    }
    BanglaResult->setChecked(setting.bangla);
    speakCheck->setChecked(setting.speak);
    const auto kind = speech::serviceKindNamed(setting.speech_service.value_or(""))
                          .value_or(speech::ServiceKind::Web);
    serviceCombo->setCurrentIndex(
        static_cast<int>(std::find(std::begin(kServiceRows), std::end(kServiceRows), kind) -
                         std::begin(kServiceRows)));
    // Made visible as all text from a file is; an address left as shown is kept as the file has it.
    shownUrl_ = QString::fromStdString(visibleControls(setting.speech_url.value_or("")));
    serviceUrlEdit->setText(shownUrl_);
    // A password field: the key is never shown in clear. The file's key, else the keyring's.
    serviceKeyEdit->setEchoMode(QLineEdit::Password);
    showKeyOf(kind);
    showServiceDefaults();
    connect(serviceCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        showServiceDefaults();
        // A key the user has not touched follows the kind: the keyring keeps one per kind.
        if (!serviceKeyEdit->isModified())
            showKeyOf(chosenKind());
    });
    connect(tryButton, &QPushButton::clicked, this, &SettingWindow::tryService);
    // No voice or no loudspeaker: the setting cannot be used, and its tooltip says why.
    if (const auto why = speakingUnavailable()) {
        speakCheck->setEnabled(false);
        speakCheck->setToolTip(qtText(window_text::kSpeakUnavailable) + QStringLiteral(": ") +
                               qtText(voiceProblemText(*why)));
    }
    // Qt's combo box lets a layout cut its longest choice; this one always shows it whole.
    serviceCombo->setMinimumWidth(serviceCombo->sizeHint().width());
    // As tall as the groups ask, as far as the screen allows; they scroll, the buttons stay.
    fitOnScreen(*this);
}

void SettingWindow::showServiceDefaults() {
    const int row = std::clamp(serviceCombo->currentIndex(), 0, 2);
    const auto defaults = speech::ServiceSettings::defaultsFor(kServiceRows[row]);
    serviceUrlEdit->setPlaceholderText(QString::fromStdString(defaults.endpoint));
    serviceKeyEdit->setPlaceholderText(defaults.key.empty() ? QStringLiteral("দরকার হলে")
                                                            : QStringLiteral("সাধারণ চাবি"));
}

void SettingWindow::showKeyOf(speech::ServiceKind kind) {
    keyKind_ = kind;
    shownKey_ = setting.speech_key;
    if (!shownKey_ && keys_) {
        shownKey_ = keys_->load(std::string(speech::serviceKindName(kind)));
        if (shownKey_ && shownKey_->empty())
            shownKey_.reset();
    }
    serviceKeyEdit->setText(QString::fromStdString(shownKey_.value_or("")));
}

speech::ServiceKind SettingWindow::chosenKind() const {
    return kServiceRows[std::clamp(serviceCombo->currentIndex(), 0, 2)];
}

void SettingWindow::placeKey(Settings& chosen) {
    const speech::ServiceKind kind = chosenKind();
    const std::optional<std::string> typed = fieldText(serviceKeyEdit);
    if (kind == keyKind_ && typed == shownKey_) {
        // Unchanged: where it was. A key in the keyring stays out of the file.
        chosen.speech_key = setting.speech_key;
        return;
    }
    const std::string account(speech::serviceKindName(kind));
    if (!typed) {
        // Emptied by the user: the key of this kind goes from the keyring too.
        if (keys_ && kind == keyKind_)
            keys_->remove(account);
        chosen.speech_key.reset();
    } else if (keys_ && keys_->store(account, *typed)) {
        chosen.speech_key.reset();
    } else {
        // No keyring: the file keeps it, readable by its owner only.
        chosen.speech_key = typed;
    }
}

Settings SettingWindow::withServiceFields(Settings base) const {
    const int row = std::clamp(serviceCombo->currentIndex(), 0, 2);
    // The web service stays unwritten until another has been chosen: the default file keeps
    // its 31 bytes.
    if (base.speech_service || row != 0) {
        base.speech_service = std::string(speech::serviceKindName(kServiceRows[row]));
    }
    if (serviceUrlEdit->text() != shownUrl_)
        base.speech_url = fieldText(serviceUrlEdit);
    base.speech_key = fieldText(serviceKeyEdit);
    return base;
}

void SettingWindow::tryService() {
    const speech::ServiceSettings service = serviceOf(withServiceFields(setting));
    tryButton->setEnabled(false);
    tryResult->setText(QStringLiteral("এক সেকেন্ডের নীরবতা পাঠানো হচ্ছে…"));
    trial_ = std::jthread([this, service](std::stop_token stop) {
        const speech::Recording silence{16000, std::vector<std::int16_t>(16000, 0)};
        const auto heard = speech::transcribe(silence, speech::kLanguage, service, stop);
        if (stop.stop_requested()) {
            return; // the dialog is closing
        }
        const QString line = trialLine(heard, service.key);
        QMetaObject::invokeMethod(
            this,
            [this, line] {
                tryResult->setText(line);
                tryButton->setEnabled(true);
                // The outcome in view, however far the groups are scrolled, once it is laid out.
                if (auto* scroll = findChild<QScrollArea*>())
                    QMetaObject::invokeMethod(
                        scroll, [scroll, this] { scroll->ensureWidgetVisible(tryResult); },
                        Qt::QueuedConnection);
                emit trialFinished(line);
            },
            Qt::QueuedConnection);
    });
}

void SettingWindow::updateLabel() {
    timeLabel->setText(labelText(slider->value()));
}

void SettingWindow::updateSetting() {
    Settings chosen = setting;
    chosen.limit =
        timeCheck->isChecked() ? std::optional<std::int64_t>(slider->value()) : std::nullopt;
    chosen.bangla = BanglaResult->isChecked();
    // Unchanged, "speak" stays as it was, absent included: the default file keeps its 31 bytes.
    chosen.speak = speakCheck->isChecked();
    chosen = withServiceFields(std::move(chosen));
    placeKey(chosen);

    // Another window may have saved since this one opened: what this dialog changed goes onto
    // what the file holds now, so the other window's changes stay. A file that cannot be read
    // now is kept beside the new one, so nothing of it is lost.
    const SettingsReading now = file_.read();
    // Where nothing can be read from the file now, all the dialog shows is written.
    const bool nothingRead =
        now.problem == SettingsProblem::Missing || mustKeepBeforeSaving(now.problem);
    const Settings merged = nothingRead ? chosen : changedOnto(setting, chosen, settingsOf(now));
    const SettingsWriteResult written = file_.save(merged, now.problem);
    if (!written.ok) {
        // Nothing was stored, so nothing changes on screen either.
        showErrorBox(ErrorKind::SettingsSave, file_.path(), written.error);
        return;
    }
    reading_ = {recordOf(merged), std::nullopt, {}};
    setting = settingsFrom(reading_.record);
    keyKind_ = chosenKind();
    shownKey_ = fieldText(serviceKeyEdit);
    shownUrl_ = serviceUrlEdit->text();
    emit finished_signal(setting.bangla);
    if (!written.kept.isEmpty())
        emit keptUnreadable(written.kept);
}

} // namespace tarnivo
