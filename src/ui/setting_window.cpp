#include "ui/setting_window.h"

#include "pipeline/answer_speaker.h"
#include "pipeline/error_kinds.h"
#include "settings/settings_writer.h"
#include "ui/app_context.h"
#include "ui/form_loader.h"
#include "ui/message_boxes.h"
#include "ui/window_texts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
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

} // namespace

SettingWindow::SettingWindow(QString settingsFile)
    : QDialog(nullptr), file_(std::move(settingsFile)) {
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
    // No voice or no loudspeaker: the setting cannot be used, and its tooltip says why.
    if (const auto why = speakingUnavailable()) {
        speakCheck->setEnabled(false);
        speakCheck->setToolTip(qtText(window_text::kSpeakUnavailable) + QStringLiteral(" — ") +
                               QString::fromStdString(*why));
    }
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

    // A file that could not be read is kept beside the new one, so nothing of it is lost.
    const bool keep = mustKeepBeforeSaving(reading_.problem);
    const SettingsWriteResult written = file_.save(chosen, reading_.problem);
    if (!written.ok) {
        // Nothing was stored, so nothing changes on screen either.
        showErrorBox(ErrorKind::SettingsSave, file_.path(), written.error);
        return;
    }
    // The file now holds these settings: a second OK must not keep it as the unreadable one.
    reading_.problem.reset();
    setting = settingsFrom(recordOf(chosen));
    emit finished_signal(setting.bangla);
    if (const QString keptPath = file_.path() + QLatin1String(kUnreadableSettingsSuffix);
        keep && QFileInfo::exists(keptPath))
        emit keptUnreadable(keptPath);
}

} // namespace tarnivo
