// The settings, help and about dialogs on their own, with a temporary settings folder, and the
// loader that builds forms into existing windows.
#include "box_answerer.h"

#include "pipeline/service_choice.h"
#include "resources/resources.h"
#include "rigs/local_speech_service.h"
#include "rigs/scoped_environment.h"
#include "rigs/virtual_microphone.h"
#include "settings/key_store.h"
#include "settings/settings_paths.h"
#include "ui/about_window.h"
#include "ui/form_loader.h"
#include "ui/help_window.h"
#include "ui/setting_window.h"
#include "ui/window_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <memory>
#include <optional>
#include <string>

#include <sys/stat.h>

using tarnivo::testing::BoxAnswerer;

namespace {

// Drives the dialogs through their named child widgets and judges them by what a user or another
// program would see: the bytes in the settings file, the signals sent, the dialog's result and the
// texts shown. A settings test writes a starting file, opens a dialog on it, works the controls,
// clicks a button and reads the file back through readFile, which gives "<missing>" for a file it
// cannot open. The tests share one settings file under a temporary APPDATA, which initTestCase
// must set before any path is asked for, so a settings test begins by writing its own content. The
// form loader tests come in two sets, chosen by TARNIVO_FORMS_COMPILED.
QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

// Makes the parent folder first, so a test may call it before any settings folder exists or after
// one was removed. Truncating keeps no tail of a longer earlier file. True means that the file
// opened and write took the full byte count, so callers wrap it in QVERIFY.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The dialog's controls, found the way a user sees them.
struct Controls {
    // The dialog owns these widgets, so the pointers hold only as long as the SettingWindow they
    // came from.
    QCheckBox* time;
    QSlider* slider;
    QLabel* label;
    QCheckBox* bangla;
    QDialogButtonBox* buttons;
};

// Looks the widgets up by object name, so renaming one in the form yields a null pointer here. The
// values fill Controls in the order of its fields; time and bangla have the same type, so swapping
// them would still compile.
Controls controlsOf(tarnivo::SettingWindow& w) {
    return {w.findChild<QCheckBox*>("listenTimeCBox"), w.findChild<QSlider*>("listenTimeSlider"),
            w.findChild<QLabel*>("label"), w.findChild<QCheckBox*>("BanglaResCBox"),
            w.findChild<QDialogButtonBox*>("buttonBox")};
}

} // namespace

// Qt Test runs the private slots as test functions in the order they are declared. A slot whose
// name ends in _data is not a test itself: it supplies the rows for the slot of the same name,
// which then runs once per row.
class DialogsTest : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object and deletes its folder with it, so the settings files
    // written below go away after the run.
    QTemporaryDir appData_;
    // Where start-up would put it for this APPDATA; each dialog is handed it.
    QString settingsFile() const { return tarnivo::settingsPathsFromEnvironment().settings_file; }

private slots:
    // Runs once before the first test; if a check fails here, Qt Test skips the tests that follow.
    void initTestCase() {
        QVERIFY(appData_.isValid());
        qputenv("APPDATA", appData_.path().toLocal8Bit());
        QVERIFY(tarnivo::registerResources());
        // Guards the user's own settings: the tests overwrite and delete this path and its folder,
        // so it must lie inside the temporary one before any of them runs.
        QVERIFY(settingsFile().startsWith(appData_.path()));
    }

    // The column types must match those named in QFETCH, or the fetch stops the run. Slider values
    // are what the dialog should show, not what the file holds.
    void opensWithTheStoredSettings_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("timeChecked");
        QTest::addColumn<int>("slider");
        QTest::addColumn<bool>("banglaChecked");
        // The form's slider runs from 1 to 15 and starts at 5.
        QTest::newRow("defaults") << QByteArray(R"({"limit": null, "bangla": true})") << false << 5
                                  << true;
        QTest::newRow("limit 7") << QByteArray(R"({"limit": 7, "bangla": false})") << true << 7
                                 << false;
        // A stored 99 still ticks the check box, but the slider stops at its maximum, so the label
        // must read "Set Time:15". The file keeps 99, since the test also checks that opening
        // leaves its bytes alone.
        QTest::newRow("limit above the range")
            << QByteArray(R"({"limit": 99, "bangla": true})") << true << 15 << true;
        QTest::newRow("limit below the range")
            << QByteArray(R"({"limit": 1, "bangla": true})") << true << 1 << true;
        QTest::newRow("bangla 0 is false")
            << QByteArray(R"({"limit": null, "bangla": 0})") << false << 5 << false;
        // A non-empty text counts as true for bangla. The "speak" member is stricter: there a text
        // reads as off, as speakIsWrittenOnlyOnceChanged shows.
        QTest::newRow("bangla text is true")
            << QByteArray(R"({"limit": null, "bangla": "x"})") << false << 5 << true;
        // With limit given as 3 and then as 9, the dialog must show 9; the first value is dropped
        // without an error.
        QTest::newRow("last duplicate key counts")
            << QByteArray(R"({"limit": 3, "bangla": true, "limit": 9})") << true << 9 << true;
        // A file that cannot be parsed is no form error: the dialog opens as in the "defaults"
        // row, and the broken bytes stay on disk.
        QTest::newRow("not JSON gives the defaults") << QByteArray("{oops") << false << 5 << true;
    }
    void opensWithTheStoredSettings() {
        QFETCH(QByteArray, file);
        QFETCH(bool, timeChecked);
        QFETCH(int, slider);
        QFETCH(bool, banglaChecked);
        QVERIFY(writeFile(settingsFile(), file));

        tarnivo::SettingWindow dialog(settingsFile());
        // Checked before the controls are touched, because a form that failed to load would leave
        // controlsOf with null pointers, and the test would crash instead of naming the error.
        QVERIFY2(dialog.formError().isEmpty(), qPrintable(dialog.formError()));
        const Controls c = controlsOf(dialog);
        QCOMPARE(c.time->isChecked(), timeChecked);
        QCOMPARE(c.slider->value(), slider);
        QCOMPARE(c.label->text(), QStringLiteral("Set Time:%1").arg(slider));
        QCOMPARE(c.bangla->isChecked(), banglaChecked);
        // The form ties the slider to the check box.
        QCOMPARE(c.slider->isEnabled(), timeChecked);
        // Opening reads, never writes.
        QCOMPARE(readFile(settingsFile()), file);
    }

    void labelFollowsTheSliderAtEveryStep() {
        QVERIFY(writeFile(settingsFile(), R"({"limit": null, "bangla": true})"));
        tarnivo::SettingWindow dialog(settingsFile());
        const Controls c = controlsOf(dialog);
        // The limit is null here, so the slider is disabled. That blocks the user's input but not
        // setValue, so the loop can still step through the range.
        for (int v = c.slider->minimum(); v <= c.slider->maximum(); ++v) {
            c.slider->setValue(v);
            QCOMPARE(c.label->text(), QStringLiteral("Set Time:%1").arg(v));
        }
        // Key presses do nothing on a disabled slider, so the box is ticked before the keyboard
        // part. The loop left the slider at its maximum; Home takes it to 1 and one step right to
        // 2.
        c.time->setChecked(true);
        QTest::keyClick(c.slider, Qt::Key_Home);
        QCOMPARE(c.label->text(), QStringLiteral("Set Time:1"));
        QTest::keyClick(c.slider, Qt::Key_Right);
        QCOMPARE(c.label->text(), QStringLiteral("Set Time:2"));
    }

    // "before" is the file when the dialog opens, the three middle columns are what the user sets,
    // and "after" is the exact file expected once OK was clicked.
    void okStoresAndNotifies_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("timeChecked");
        QTest::addColumn<int>("slider");
        QTest::addColumn<bool>("bangla");
        QTest::addColumn<QByteArray>("after");
        // The starting file has no blanks after its colons and comma, and the expected one has.
        // The difference proves that OK wrote the file anew although no control changed.
        QTest::newRow("no change still writes")
            << QByteArray(R"({"limit":null,"bangla":true})") << false << 5 << true
            << QByteArray(R"({"limit": null, "bangla": true})");
        QTest::newRow("limit 7, ASCII digits")
            << QByteArray(R"({"limit": null, "bangla": true})") << true << 7 << false
            << QByteArray(R"({"limit": 7, "bangla": false})");
        // The check box decides, not the slider: with the box off, a slider moved to 12 is ignored
        // and the stored 7 becomes null.
        QTest::newRow("unchecked stores null whatever the slider shows")
            << QByteArray(R"({"limit": 7, "bangla": false})") << false << 12 << false
            << QByteArray(R"({"limit": null, "bangla": false})");
        QTest::newRow("further members keep their place and value")
            << QByteArray(R"({"note": "অঙ্ক", "limit": null, "bangla": true, "n": [1]})") << true
            << 3 << true
            << QByteArray(
                   R"({"note": "\u0985\u0999\u09cd\u0995", "limit": 3, "bangla": true, "n": [1]})");
    }
    void okStoresAndNotifies() {
        QFETCH(QByteArray, before);
        QFETCH(bool, timeChecked);
        QFETCH(int, slider);
        QFETCH(bool, bangla);
        QFETCH(QByteArray, after);
        QVERIFY(writeFile(settingsFile(), before));

        tarnivo::SettingWindow dialog(settingsFile());
        // The spy must exist before OK is clicked, since it records only signals sent after it was
        // made.
        QSignalSpy notified(&dialog, &tarnivo::SettingWindow::finished_signal);
        const Controls c = controlsOf(dialog);
        c.time->setChecked(timeChecked);
        c.slider->setValue(slider);
        c.bangla->setChecked(bangla);
        c.buttons->button(QDialogButtonBox::Ok)->click();

        QCOMPARE(readFile(settingsFile()), after);
        QCOMPARE(notified.count(), 1);
        // The signal's argument is the bangla setting, which lets a listener take it up without
        // reading the file.
        QCOMPARE(notified.at(0).at(0).toBool(), bangla);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // Two dialogs open at once (two windows): OK in the second writes what it changed onto what
    // the first saved meanwhile, so no change is lost; a member only the file has stays.
    void okKeepsWhatAnotherWindowSavedMeanwhile() {
        QVERIFY(writeFile(settingsFile(), R"({"limit": null, "bangla": true})"));
        // Both dialogs read the file before either saves, so second still shows bangla ticked
        // after first has stored false.
        tarnivo::SettingWindow first(settingsFile());
        tarnivo::SettingWindow second(settingsFile());
        controlsOf(first).bangla->setChecked(false);
        controlsOf(first).buttons->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(readFile(settingsFile()), QByteArray(R"({"limit": null, "bangla": false})"));
        // And a member another program added meanwhile.
        QVERIFY(writeFile(settingsFile(), R"({"limit": null, "bangla": false, "theme": "dark"})"));
        const Controls c = controlsOf(second);
        c.time->setChecked(true);
        c.slider->setValue(7);
        QSignalSpy notified(&second, &tarnivo::SettingWindow::finished_signal);
        c.buttons->button(QDialogButtonBox::Ok)->click();
        // The second dialog changed only the limit, so bangla stays at the false that first stored
        // and "theme" survives. Writing back everything the second dialog shows would have put
        // bangla back to true and lost "theme".
        QCOMPARE(readFile(settingsFile()),
                 QByteArray(R"({"limit": 7, "bangla": false, "theme": "dark"})"));
        QCOMPARE(notified.count(), 1);
        // The signal carries the value now in the file, false, and not the tick that the second
        // dialog still shows.
        QCOMPARE(notified.at(0).at(0).toBool(), false);
        // What the dialog itself changed wins over what the file holds.
        QVERIFY(writeFile(settingsFile(), R"({"limit": 3, "bangla": true})"));
        tarnivo::SettingWindow third(settingsFile());
        QVERIFY(writeFile(settingsFile(), R"({"limit": 4, "bangla": true})"));
        // The third dialog opened on limit 3 and the file has since moved to 4. Unticking the box
        // is a change of its own, so null replaces the 4.
        controlsOf(third).time->setChecked(false);
        controlsOf(third).buttons->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(readFile(settingsFile()), QByteArray(R"({"limit": null, "bangla": true})"));
    }

    // A settings value is shown as all text from outside is, its direction controls visible;
    // left as shown, the file keeps its own value.
    void anAddressIsShownWithItsControlsVisibleAndKept() {
        const QByteArray file =
            R"({"limit": null, "bangla": true, "speech_url": "https://\u202eexample.org/"})";
        QVERIFY(writeFile(settingsFile(), file));
        tarnivo::SettingWindow dialog(settingsFile());
        auto* address = dialog.findChild<QLineEdit*>("serviceUrlEdit");
        QVERIFY(address);
        // The field shows U+FFFD in place of the override, so the shown text differs from the
        // stored value. OK must therefore tell an untouched field from an edited one, or the
        // replacement mark would end up in the file.
        QCOMPARE(address->text(), QString::fromUtf8("https://\uFFFDexample.org/"));
        controlsOf(dialog).buttons->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(readFile(settingsFile()), file);
    }

    void cancelWritesNothing() {
        const QByteArray before = R"({"limit": 4, "bangla": true})";
        QVERIFY(writeFile(settingsFile(), before));
        tarnivo::SettingWindow dialog(settingsFile());
        QSignalSpy notified(&dialog, &tarnivo::SettingWindow::finished_signal);
        const Controls c = controlsOf(dialog);
        // The controls are changed before Cancel, so a write by mistake would leave different
        // bytes and be caught.
        c.time->setChecked(false);
        c.bangla->setChecked(false);
        c.buttons->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(readFile(settingsFile()), before);
        QCOMPARE(notified.count(), 0);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // "speak" is written only once the user has changed it, with the writer's exact form; a
    // value that is not a boolean reads as off and stays until the user changes the setting.
    void speakIsWrittenOnlyOnceChanged() {
        tarnivo::rigs::VirtualMicrophone sound({}); // an output device, so the voice can speak
        // Opens a new dialog on the current file and clicks OK. std::nullopt leaves the box alone,
        // while a value sets it, which is no change if the box already shows it. QVERIFY inside a
        // lambda leaves only the lambda: a failure is recorded, but the calling test goes on.
        const auto okWith = [this](std::optional<bool> speak) {
            tarnivo::SettingWindow dialog(settingsFile());
            auto* box = dialog.findChild<QCheckBox*>("speakCBox");
            QVERIFY(box != nullptr);
            QVERIFY2(box->isEnabled(), qPrintable(box->toolTip()));
            if (speak)
                box->setChecked(*speak);
            controlsOf(dialog).buttons->button(QDialogButtonBox::Ok)->click();
        };
        // Builds a fresh dialog on purpose, so the answer comes from what was stored and not from
        // the state of an earlier window.
        const auto shownChecked = [this] {
            tarnivo::SettingWindow dialog(settingsFile());
            return dialog.findChild<QCheckBox*>("speakCBox")->isChecked();
        };
        const QByteArray defaults = R"({"limit": null, "bangla": true})";
        QVERIFY(writeFile(settingsFile(), defaults));
        QVERIFY(!shownChecked());
        okWith(std::nullopt);
        QCOMPARE(readFile(settingsFile()), defaults);
        okWith(false); // unchanged: still absent
        QCOMPARE(readFile(settingsFile()), defaults);

        okWith(true);
        QCOMPARE(readFile(settingsFile()),
                 QByteArray(R"({"limit": null, "bangla": true, "speak": true})"));
        QVERIFY(shownChecked());
        // Once the member exists, switching off stores false and does not remove it, so the file
        // does not return to the bytes it had at the start.
        okWith(false);
        QCOMPARE(readFile(settingsFile()),
                 QByteArray(R"({"limit": null, "bangla": true, "speak": false})"));
        QVERIFY(!shownChecked());

        // The text "yes" shows as off, so a plain OK must leave it alone. Ticking the box is then
        // a real change, and true takes the place of the text at the front of the object.
        const QByteArray odd = R"({"speak": "yes", "limit": null, "bangla": true})";
        QVERIFY(writeFile(settingsFile(), odd));
        QVERIFY(!shownChecked());
        okWith(std::nullopt);
        QCOMPARE(readFile(settingsFile()), odd);
        okWith(true);
        QCOMPARE(readFile(settingsFile()),
                 QByteArray(R"({"speak": true, "limit": null, "bangla": true})"));
    }

    // The user's own key: with a keyring that works it goes there and not into the file; with
    // none (no Secret Service, no D-Bus, as under CI) into the file, for its owner alone. Either
    // way a reading finds it, the dialog shows it in its password field, and TARNIVO_SPEECH_KEY
    // wins over it.
    void keyIsKeptInTheKeyringOrTheFile_data() {
        QTest::addColumn<bool>("keyringWorks");
        QTest::addColumn<bool>("save");
        QTest::newRow("keyring works, save") << true << true;
        QTest::newRow("keyring works, load") << true << false;
        QTest::newRow("keyring fails, save") << false << true;
        QTest::newRow("keyring fails, load") << false << false;
    }
    void keyIsKeptInTheKeyringOrTheFile() {
        QFETCH(bool, keyringWorks);
        QFETCH(bool, save);
        // The variable outranks a stored key, so one set on the machine running the tests would
        // hide the key that the checks below look for.
        tarnivo::rigs::ScopedEnvironment noKey("TARNIVO_SPEECH_KEY", std::nullopt);
        const std::string key = "own-key-7f3a";
        const QByteArray defaults = R"({"limit": null, "bangla": true})";
        // The chosen service goes into the file in both cases; the two expected texts differ only
        // in whether the key stands beside it.
        const QByteArray inKeyring =
            R"({"limit": null, "bangla": true, "speech_service": "cloud"})";
        const QByteArray inFile = R"({"limit": null, "bangla": true, "speech_service": "cloud", )"
                                  R"("speech_key": "own-key-7f3a"})";
        const QByteArray expected = keyringWorks ? inKeyring : inFile;
        // Shared between the test and the dialogs, so the test can look at what a dialog stored or
        // put a key there beforehand. Built with false, it plays a keyring that does not work.
        auto keys = std::make_shared<tarnivo::MemoryKeyStore>(keyringWorks);
        // Keeps the permission bits, with set-user, set-group and sticky bits, and drops the file
        // type. If stat fails the result is 0, which cannot pass for the 0600 expected later.
        const auto mode = [this] {
            struct stat info {};
            return ::stat(QFile::encodeName(settingsFile()).constData(), &info) == 0
                       ? (info.st_mode & 07777)
                       : 0u;
        };
        if (save) {
            QVERIFY(writeFile(settingsFile(), defaults));
            // The file starts out readable by others, so the 0600 found after saving the key must
            // come from OK and not from how the file was first made.
            QVERIFY(QFile::setPermissions(settingsFile(), QFileDevice::ReadOwner |
                                                              QFileDevice::WriteOwner |
                                                              QFileDevice::ReadOther));
            {
                // OK with nothing changed: the default file keeps its 31 bytes.
                tarnivo::SettingWindow dialog(settingsFile(), keys);
                controlsOf(dialog).buttons->button(QDialogButtonBox::Ok)->click();
                QCOMPARE(readFile(settingsFile()), defaults);
                QCOMPARE(readFile(settingsFile()).size(), 31);
            }
            tarnivo::SettingWindow dialog(settingsFile(), keys);
            auto* keyEdit = dialog.findChild<QLineEdit*>("serviceKeyEdit");
            QVERIFY(keyEdit);
            QCOMPARE(keyEdit->echoMode(), QLineEdit::Password);
            // Row 1 is the cloud service. It is chosen before the key is typed because an
            // untouched key field changes its content with the service.
            dialog.findChild<QComboBox*>("serviceCombo")->setCurrentIndex(1);
            keyEdit->setText(QString::fromStdString(key));
            controlsOf(dialog).buttons->button(QDialogButtonBox::Ok)->click();
            QCOMPARE(readFile(settingsFile()), expected);
            if (keyringWorks) {
                // The key is filed under the service's name, the same name that the load rows use
                // to put it there.
                QCOMPARE(keys->keys(), (std::map<std::string, std::string>{{"cloud", key}}));
            } else {
                QVERIFY(keys->keys().empty());
                QCOMPARE(mode(), 0600u);
            }
            return;
        }
        // The load rows start from the file that a save would have left. If the keyring works, the
        // key is not in that file and has to be placed in the store separately.
        QVERIFY(writeFile(settingsFile(), expected));
        if (keyringWorks) {
            QVERIFY(keys->store("cloud", key));
        }
        const tarnivo::Settings read =
            tarnivo::settingsOf(tarnivo::SettingsFile(settingsFile()).read());
        // The settings hold a key only when the file does. serviceOf hides that difference: given
        // the settings and the key store, it finds the same key either way.
        QCOMPARE(read.speech_key.has_value(), !keyringWorks);
        QCOMPARE(tarnivo::serviceOf(read, keys.get()).key, key);
        QCOMPARE(tarnivo::serviceOf(read, keys.get()).kind, tarnivo::speech::ServiceKind::Cloud);
        {
            tarnivo::SettingWindow dialog(settingsFile(), keys);
            auto* keyEdit = dialog.findChild<QLineEdit*>("serviceKeyEdit");
            QVERIFY(keyEdit);
            QCOMPARE(keyEdit->echoMode(), QLineEdit::Password);
            QCOMPARE(keyEdit->text().toStdString(), key);
            // An untouched key field follows the kind: the keyring keeps none for openai, while
            // the file's one key serves every kind.
            auto* combo = dialog.findChild<QComboBox*>("serviceCombo");
            combo->setCurrentIndex(2);
            QCOMPARE(keyEdit->text().isEmpty(), keyringWorks);
            combo->setCurrentIndex(1);
            QCOMPARE(keyEdit->text().toStdString(), key);
            // OK with the key untouched leaves it where it was.
            controlsOf(dialog).buttons->button(QDialogButtonBox::Ok)->click();
            QCOMPARE(readFile(settingsFile()), expected);
        }
        // The settings in read were loaded before this variable was set, and the new key still
        // wins, so serviceOf looks at the environment when it is called and not when the file is
        // read. This object goes out of scope before noKey, so the two changes to the variable are
        // undone in nested order.
        tarnivo::rigs::ScopedEnvironment envKey("TARNIVO_SPEECH_KEY", "env-key-7f3a");
        QCOMPARE(tarnivo::serviceOf(read, keys.get()).key, std::string("env-key-7f3a"));
    }

    // Each service chosen in the dialog: its trial reaches the stand-in with one second of
    // silence and says what came back; OK stores the choice, the key in a file for its owner.
    void eachServiceIsTriedAndStored() {
        using Protocol = tarnivo::rigs::LocalSpeechService::Protocol;
        // Both variables are cleared so that the trial depends on the address and key typed into
        // the dialog and not on the machine's environment.
        tarnivo::rigs::ScopedEnvironment url("TARNIVO_SPEECH_URL", std::nullopt);
        tarnivo::rigs::ScopedEnvironment key("TARNIVO_SPEECH_KEY", std::nullopt);
        const struct {
            Protocol protocol;
            // The row is the service's index in the combo box; the name is what the file stores
            // for it.
            int row;
            const char* name;
        } services[] = {{Protocol::Web, 0, "web"},
                        {Protocol::Cloud, 1, "cloud"},
                        {Protocol::OpenAi, 2, "openai"}};
        for (const auto& s : services) {
            // The file is reset in each round, or the service and key stored by the round before
            // would already be there when the dialog opens.
            QVERIFY(writeFile(settingsFile(), R"({"limit": null, "bangla": true})"));
            tarnivo::rigs::LocalSpeechService service(s.protocol);
            service.requireKey("dialog-key-31");
            service.answerTranscript("এক");
            tarnivo::SettingWindow dialog(settingsFile());
            auto* combo = dialog.findChild<QComboBox*>("serviceCombo");
            auto* address = dialog.findChild<QLineEdit*>("serviceUrlEdit");
            auto* keyEdit = dialog.findChild<QLineEdit*>("serviceKeyEdit");
            auto* result = dialog.findChild<QLabel*>("tryResult");
            QVERIFY(combo && address && keyEdit && result);
            QCOMPARE(keyEdit->echoMode(), QLineEdit::Password);
            combo->setCurrentIndex(s.row);
            address->setText(QString::fromStdString(service.url()));
            keyEdit->setText(QStringLiteral("dialog-key-31"));
            QSignalSpy tried(&dialog, &tarnivo::SettingWindow::trialFinished);
            dialog.findChild<QPushButton*>("tryButton")->click();
            // wait runs the event loop for up to 20 seconds and sees only signals that arrive
            // after it was called. The trial must therefore finish after click has returned, not
            // inside it.
            QVERIFY(tried.wait(20000));
            QVERIFY2(result->text().contains(QStringLiteral("“এক”")), qPrintable(result->text()));
            // The result is shown in plain sight, while the key field hides its text, so the
            // message must not repeat the key.
            QVERIFY(!result->text().contains(QStringLiteral("dialog-key-31")));
            const auto request = service.lastRequest();
            QVERIFY(request.has_value());
            std::string problems;
            for (const auto& problem : request->problems)
                problems += problem + "; ";
            QVERIFY2(problems.empty(), problems.c_str());
            // One second of silence is 16000 samples of zero, which fixes the rate at 16 kHz. The
            // round brackets matter: braces would make a vector of the two values 16000 and 0.
            QCOMPARE(request->samples, std::vector<std::int16_t>(16000, 0));

            controlsOf(dialog).buttons->button(QDialogButtonBox::Ok)->click();
            const QByteArray stored = readFile(settingsFile());
            // This dialog was given no key store, and the key is expected in the file.
            QVERIFY2(stored.contains(QByteArray("\"speech_key\": \"dialog-key-31\"")), stored);
            // Row 0, web, is the default and is not written, so its name must be absent; for cloud
            // and openai the member must be there.
            QCOMPARE(stored.contains(QByteArray("\"speech_service\": \"") + s.name + '"'),
                     s.row != 0);
            QCOMPARE(QFile::permissions(settingsFile()) &
                         (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                     QFileDevice::Permissions());
        }
        // A refused key is told in the dialog's words.
        tarnivo::rigs::LocalSpeechService refusing(Protocol::OpenAi);
        refusing.requireKey("another");
        // The file is still the one the last round stored, so the dialog opens with dialog-key-31
        // while this service asks for another key.
        tarnivo::SettingWindow dialog(settingsFile());
        dialog.findChild<QComboBox*>("serviceCombo")->setCurrentIndex(2);
        dialog.findChild<QLineEdit*>("serviceUrlEdit")
            ->setText(QString::fromStdString(refusing.url()));
        QSignalSpy tried(&dialog, &tarnivo::SettingWindow::trialFinished);
        dialog.findChild<QPushButton*>("tryButton")->click();
        QVERIFY(tried.wait(20000));
        // The signal's first argument is the message for the user, with the status 401 in Bengali
        // digits.
        QVERIFY2(tried.front().front().toString().contains(QStringLiteral("(HTTP ৪০১)")),
                 qPrintable(tried.front().front().toString()));
    }

    // Without an output device the setting cannot be used: it is disabled, its tooltip says
    // why, and no box is shown.
    void speakIsDisabledWithoutAnOutputDevice() {
        // Made before the dialog and kept until the test ends, so the dialog finds no output
        // device from the moment it is built.
        tarnivo::rigs::NoSoundDevice none;
        QVERIFY(writeFile(settingsFile(), R"({"limit": null, "bangla": true, "speak": true})"));
        // In place before the dialog is built, so a message box shown during construction would be
        // counted too.
        BoxAnswerer answerer(QMessageBox::Abort);
        tarnivo::SettingWindow dialog(settingsFile());
        auto* box = dialog.findChild<QCheckBox*>("speakCBox");
        QVERIFY(!box->isEnabled());
        QVERIFY(box->isChecked()); // the stored choice, kept for when a device is there
        QVERIFY(
            box->toolTip().startsWith(tarnivo::qtText(tarnivo::window_text::kSpeakUnavailable)));
        // Why, said once and in Bengali: no English sentence of the voice's after it.
        QVERIFY2(box->toolTip().endsWith(tarnivo::qtText(tarnivo::window_text::kNoOutputDevice)),
                 qPrintable(box->toolTip()));
        QVERIFY2(!box->toolTip().contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
                 qPrintable(box->toolTip()));
        controlsOf(dialog).buttons->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(answerer.seen().size(), 0);
        // A disabled box still counts as unchanged: OK keeps the stored true, so the choice takes
        // effect again once a device is present.
        QCOMPARE(readFile(settingsFile()),
                 QByteArray(R"({"limit": null, "bangla": true, "speak": true})"));
    }

    // The settings folder vanished while the dialog was open: OK makes it again and stores.
    void okAfterTheFolderVanishedMakesItAgain() {
        QVERIFY(writeFile(settingsFile(), R"({"limit": null, "bangla": true})"));
        tarnivo::SettingWindow dialog(settingsFile());
        QSignalSpy notified(&dialog, &tarnivo::SettingWindow::finished_signal);
        QVERIFY(QDir(QFileInfo(settingsFile()).absolutePath()).removeRecursively());

        BoxAnswerer answerer(QMessageBox::Abort);
        controlsOf(dialog).bangla->setChecked(false);
        controlsOf(dialog).buttons->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(answerer.seen().size(), 0);
        QCOMPARE(notified.count(), 1);
        // The file went with its folder, so there is nothing to merge the change into. Both basic
        // members are written all the same, with the untouched limit as null.
        QCOMPARE(readFile(settingsFile()), QByteArray(R"({"limit": null, "bangla": false})"));
    }

    // A settings folder that cannot be made again (a file stands in its place): the user is
    // told, nothing claims a setting that was not stored, and the dialog stays open with the
    // user's choices, so that OK can be tried again.
    void okThatCannotWriteSaysSo() {
        QVERIFY(writeFile(settingsFile(), R"({"limit": null, "bangla": true})"));
        tarnivo::SettingWindow dialog(settingsFile());
        QSignalSpy notified(&dialog, &tarnivo::SettingWindow::finished_signal);
        // The later isVisible checks need a dialog that was really shown; one that was never shown
        // would look closed from the start.
        dialog.show();
        const Controls c = controlsOf(dialog);
        c.time->setChecked(true);
        c.slider->setValue(9);
        c.bangla->setChecked(false);
        const QString folder = QFileInfo(settingsFile()).absolutePath();
        QVERIFY(QDir(folder).removeRecursively());
        // Puts a plain file at the folder's own path. No folder can be made there while it stands,
        // so OK cannot write its settings file below it.
        QVERIFY(writeFile(folder, "a file where the folder was"));

        BoxAnswerer answerer(QMessageBox::Abort);
        c.buttons->button(QDialogButtonBox::Ok)->click();
        // Exactly one box: the failure is told once, not once for the folder and again for the
        // file.
        QCOMPARE(answerer.seen().size(), 1);
        QCOMPARE(answerer.seen().at(0).icon, QMessageBox::Critical);
        QCOMPARE(answerer.seen().at(0).title, QString::fromUtf8("সেটিংসে সমস্যা"));
        // A notice, not an abort: OK.
        QCOMPARE(answerer.seen().at(0).buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(notified.count(), 0);
        QVERIFY(!QFile::exists(settingsFile()));

        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.result() != QDialog::Accepted);
        QVERIFY(c.time->isChecked());
        QCOMPARE(c.slider->value(), 9);
        QVERIFY(!c.bangla->isChecked());

        // The way is clear again: the same OK now stores the choices and closes the dialog.
        QVERIFY(QFile::remove(folder));
        c.buttons->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(readFile(settingsFile()), QByteArray(R"({"limit": 9, "bangla": false})"));
        // Still one signal in total, so the failed attempt sent none and the successful one sent
        // one.
        QCOMPARE(notified.count(), 1);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void helpShowsTheVocabularyInTheBengaliFamily() {
        tarnivo::HelpWindow help;
        QVERIFY2(help.formError().isEmpty(), qPrintable(help.formError()));
        auto* browser = help.findChild<QTextBrowser*>("textBrowser");
        QVERIFY(browser != nullptr);
        QCOMPARE(browser->font().family(), QString::fromLatin1(tarnivo::kBengaliFontFamily));
        QCOMPARE(help.parentWidget(), nullptr);
        const QString text = browser->toPlainText();
        // These words cover the operations, the decimal point, the number words and a worked
        // example; the failing word is the message, which shows what the help text lost.
        for (const char* word : {"যোগ", "বিয়োগ", "গুণ", "ভাগ", "বর্গমূল", "ঘাত", "দশমিক", "উত্তর",
                                 "হাজার", "লাখ", "কোটি", "পঁচিশ", "২÷৩=০.৬৭"})
            QVERIFY2(text.contains(QString::fromUtf8(word)), word);
        // It speaks Bengali: the only Latin words are the names of keys and of the program.
        static const QRegularExpression latin(QStringLiteral("[A-Za-z]{2,}"));
        // The pattern takes runs of two or more Latin letters, so the single letter of a shortcut
        // passes without being listed. The comparison is on whole words with exact case: "ctrl"
        // would fail. A new key name in the help text needs an entry here.
        const QStringList allowed{QStringLiteral("Alt"),    QStringLiteral("Ctrl"),
                                  QStringLiteral("Shift"),  QStringLiteral("Enter"),
                                  QStringLiteral("Esc"),    QStringLiteral("Tab"),
                                  QStringLiteral("Tarnivo")};
        for (auto words = latin.globalMatch(text); words.hasNext();) {
            const QString word = words.next().captured();
            QVERIFY2(allowed.contains(word), qPrintable(word));
        }
    }

    void aboutLoadsItsForm() {
        tarnivo::AboutWindow about;
        QVERIFY2(about.formError().isEmpty(), qPrintable(about.formError()));
        QCOMPARE(about.parentWidget(), nullptr);
        QVERIFY(about.windowTitle().contains(QStringLiteral("Tarnivo")));
        // The pictures of the bundle reach the form's labels.
        int pictures = 0;
        // Labels that show text have a null pixmap and add 0; a label with a picture adds 1. A
        // picture whose resource failed to load is null as well, so the total would fall below 2.
        for (QLabel* label : about.findChildren<QLabel*>())
            pictures += !label->pixmap(Qt::ReturnByValue).isNull();
        QCOMPARE(pictures, 2);
    }

    void aboutShowsTheBuildsVersion() {
        // Set before the window is built, as the label is read straight after construction. The
        // version belongs to the whole application and stays set for the tests that follow. The
        // digits are turned into Bengali ones and the dots stay: 12.3.4 becomes ১২.৩.৪.
        QCoreApplication::setApplicationVersion(QStringLiteral("12.3.4"));
        tarnivo::AboutWindow about;
        auto* label = about.findChild<QLabel*>(QStringLiteral("versionLabel"));
        QVERIFY(label != nullptr);
        QCOMPARE(label->text(), QString::fromUtf8("সংস্করণ ১২.৩.৪"));
    }

    // It speaks Bengali, once: the only Latin words are names (the program's, the font's and its
    // licence's, the service's).
    void aboutSpeaksBengaliOnly() {
        tarnivo::AboutWindow about;
        static const QRegularExpression latin(QStringLiteral("[A-Za-z]{2,}"));
        const QStringList names{
            QStringLiteral("Tarnivo"), QStringLiteral("Noto"),    QStringLiteral("Sans"),
            QStringLiteral("Bengali"), QStringLiteral("SIL"),     QStringLiteral("Open"),
            QStringLiteral("Font"),    QStringLiteral("License"), QStringLiteral("Google")};
        // QLabel::text returns a label's source, markup included, so a tag name of two or more
        // Latin letters would be reported like any other word. The help test differs in reading
        // plain text.
        QStringList shown{about.windowTitle()};
        for (const QLabel* label : about.findChildren<QLabel*>())
            shown << label->text();
        for (const QString& text : shown) {
            for (auto words = latin.globalMatch(text); words.hasNext();) {
                const QString word = words.next().captured();
                QVERIFY2(names.contains(word), qPrintable(word + " in " + text));
            }
        }
    }

#ifdef TARNIVO_FORMS_COMPILED
    // Compiled forms: the file name picks the form, in whatever folder; the file is not read.
    void compiledLoaderKnowsTheFourFormsOnly() {
        // The folder in the path below does not exist, which shows that a compiled form needs no
        // file on disk.
        QMainWindow window;
        const tarnivo::FormLoadResult loaded =
            tarnivo::loadFormInto(window, QStringLiteral("/nowhere/ui/mainWindow.ui"));
        QVERIFY2(loaded.ok, qPrintable(loaded.error));
        tarnivo::FormObjects objects(window);
        QVERIFY(objects.find<QPushButton>("startBtn") != nullptr);
        // The button's top-level window is the one passed in, so the form was built into it and
        // not into a window of its own.
        QCOMPARE(objects.find<QPushButton>("startBtn")->window(), &window);
        QVERIFY(objects.find<QPushButton>("stop") == nullptr);
        // FormObjects remembers failed lookups. The text lists "stop" with the type it was asked
        // for and leaves out startBtn, which was found.
        QCOMPARE(objects.missingText("mainWindow.ui"),
                 QString::fromUtf8("ফর্ম ফাইল mainWindow.ui-এ এগুলো নেই: stop (QPushButton)।"));

        QDialog dialog;
        // A form made for a QMainWindow is refused for a QDialog, and the error names the kind the
        // form needs.
        const tarnivo::FormLoadResult wrongKind =
            tarnivo::loadFormInto(dialog, QStringLiteral("ui/mainWindow.ui"));
        QVERIFY(!wrongKind.ok);
        QVERIFY2(wrongKind.error.contains("QMainWindow"), qPrintable(wrongKind.error));

        const tarnivo::FormLoadResult unknown =
            tarnivo::loadFormInto(window, QStringLiteral("w.ui"));
        QVERIFY(!unknown.ok);
        QVERIFY2(unknown.error.contains("w.ui"), qPrintable(unknown.error));
    }
#else
    void loaderBuildsIntoTheGivenWindow() {
        QTemporaryDir dir;
        const QString form = dir.filePath("w.ui");
        // A small form with the parts that a main window takes over in different ways: a title, a
        // central widget with a layout and a button, and a status bar.
        QVERIFY(writeFile(form, R"(<ui version="4.0"><class>W</class>
 <widget class="QMainWindow" name="W">
  <property name="windowTitle"><string>Form title</string></property>
  <widget class="QWidget" name="central">
   <layout class="QVBoxLayout" name="l"><item><widget class="QPushButton" name="go"/></item></layout>
  </widget>
  <widget class="QStatusBar" name="bar"/>
 </widget></ui>)"));
        QMainWindow window;
        const tarnivo::FormLoadResult loaded = tarnivo::loadFormInto(window, form);
        QVERIFY2(loaded.ok, qPrintable(loaded.error));
        QCOMPARE(window.windowTitle(), QStringLiteral("Form title"));
        auto* button = window.findChild<QPushButton*>("go");
        QVERIFY(button != nullptr);
        QCOMPARE(button->window(), &window);
        // The central widget and the status bar have to be handed to the given window. Their names
        // are checked because QMainWindow::statusBar makes an empty bar when there is none, so a
        // non-null result alone would prove nothing.
        QCOMPARE(window.centralWidget()->objectName(), QStringLiteral("central"));
        QCOMPARE(window.statusBar()->objectName(), QStringLiteral("bar"));

        tarnivo::FormObjects objects(window);
        QVERIFY(objects.find<QPushButton>("go") != nullptr);
        QVERIFY(objects.find<QPushButton>("stop") == nullptr);
        // The name exists but belongs to a QPushButton. A lookup with the wrong type counts as
        // missing, just like an unknown name.
        QVERIFY(objects.find<QLabel>("go") == nullptr);
        QVERIFY(!objects.complete());
        // The misses stand in the order they were asked for, each with its wanted type. "go"
        // appears as a QLabel although the lookup as a QPushButton succeeded.
        QCOMPARE(objects.missingText("w.ui"),
                 QString::fromUtf8("ফর্ম ফাইল w.ui-এ এগুলো নেই: stop (QPushButton), go (QLabel)।"));
    }

    void loaderReportsWhatIsWrong() {
        QTemporaryDir dir;
        QMainWindow window;
        const tarnivo::FormLoadResult missing =
            tarnivo::loadFormInto(window, dir.filePath("none.ui"));
        QVERIFY(!missing.ok);
        // The error carries the full path, so the user can tell which file was looked for.
        QVERIFY(missing.error.contains(dir.filePath("none.ui")));

        const QString dialogForm = dir.filePath("d.ui");
        QVERIFY(
            writeFile(dialogForm, R"(<ui version="4.0"><widget class="QDialog" name="D"/></ui>)"));
        // The reverse of a main window form in a dialog: the error names QDialog, the kind found
        // in the file.
        const tarnivo::FormLoadResult wrongKind = tarnivo::loadFormInto(window, dialogForm);
        QVERIFY(!wrongKind.ok);
        QVERIFY2(wrongKind.error.contains("QDialog"), qPrintable(wrongKind.error));

        const QString broken = dir.filePath("b.ui");
        // The XML breaks off inside a tag. The loader must report failure and not leave a
        // half-built form passing as loaded.
        QVERIFY(writeFile(broken, "<ui version=\"4.0\"><widget"));
        QVERIFY(!tarnivo::loadFormInto(window, broken).ok);
    }
#endif
};

// Supplies main with a QApplication, which widgets need, and runs the tests. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
