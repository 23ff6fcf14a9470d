/*
 * Wraps the transfer engine in the job's policy. start() launches a transfer; when asked, it first
 * lists the ports to follow the remembered adapter. Each reply of the driver goes to the engine,
 * and every list the engine returns passes through policy(). The policy notes the device opened,
 * keeps the record about to be written with a backup of it, and stores settings the search found.
 * For a write that succeeds and is to be checked, it holds back the Finished while a read-back
 * runs on the same engine. checked() then emits WriteChecked followed by the held Finished. phase_
 * tells which stage a Finished from the engine belongs to.
 */
#include "link/transfer_job.h"

#include <iterator>
#include <utility>

#include "data/document.h"
#include "data/record_layout.h"
#include "link/ports.h"
#include "link/radio_ident.h"
#include "link/write_check.h"

namespace hb {
namespace {

void append(Actions& to, Actions more) {
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

Actions TransferJob::start(TransferRequest request) {
    // A start while a transfer runs yields no actions and leaves the running transfer untouched.
    if (active()) return {};
    request_ = std::move(request);
    // Everything kept from an earlier transfer is cleared, so no stale record, held end or port
    // list reaches this one.
    succeeded_ = false;
    device_.clear();
    ports_.clear();
    written_.reset();
    writeEnd_.reset();
    checkDue_ = false;
    // An adapter that came back under another device name is found there first.
    if (!request_.portNamed && !request_.settings.Adapter.empty()) {
        phase_ = Phase::Following;
        return {act::ListPorts{}};
    }
    return startEngine();
}

Actions TransferJob::startEngine() {
    TransferSetup setup;
    setup.mode = request_.mode;
    setup.port = serialSettingsOf(request_.settings);
    setup.radio = radioCheckOf(request_.id, request_.versions);
    setup.searchSettings = !request_.portNamed;
    if (request_.mode == LinkMode::Write) {
        ClearRadioImage(setup.image);
        // Stores the normalised texts into the job's record, which the write hands back once
        // it is confirmed.
        PackRadioImage(request_.record, setup.image);
    }
    phase_ = Phase::Transfer;
    Actions a = engine_.start(setup);
    // An empty list from the engine means it did not start, so the job returns to Idle.
    if (a.empty()) phase_ = Phase::Idle;
    return policy(std::move(a));
}

Actions TransferJob::onPortOpened(bool opened, OpenProblem problem) {
    if (!opened) {
        const auto at = findAdapter(request_.settings.Adapter, problem.ports);
        // The remembered adapter, listed under a device other than the one just tried, goes into
        // the problem for the face to name.
        if (at && *at != device_) problem.adapterNowAt = *at;
    }
    return policy(engine_.onPortOpened(opened, problem));
}

Actions TransferJob::onPortsListed(std::vector<PortInfo> ports) {
    if (phase_ == Phase::Following) {
        Actions a;
        // UsePort goes before the engine's actions, so the driver takes the new port before the
        // engine's OpenPort is carried out.
        if (const auto at = followAdapter(request_.settings, ports)) a.push_back(act::UsePort{*at});
        append(a, startEngine());
        return a;
    }
    // The ports are kept so that a later SaveSettings can find the adapter on the port the search
    // chose.
    ports_ = std::move(ports);
    return policy(engine_.onPortsListed(portNames(ports_)));
}

Actions TransferJob::onReceived(Bytes bytes) {
    return policy(engine_.onReceived(bytes));
}

Actions TransferJob::onTimeout() {
    return policy(engine_.onTimeout());
}

Actions TransferJob::answer(Question question, Answer reply) {
    return policy(engine_.answer(question, reply));
}

// ---- The policy around the engine's actions ----

Actions TransferJob::policy(Actions actions) {
    Actions out;
    for (Action& a : actions) policy(std::move(a), out);
    // The write is over and its port closed: the read that checks it begins.
    if (checkDue_) {
        checkDue_ = false;
        phase_ = Phase::Checking;
        TransferSetup setup;
        setup.mode = LinkMode::Read;
        setup.port = serialSettingsOf(request_.settings);
        setup.radio = radioCheckOf(request_.id, request_.versions);
        // No confirmation is asked, so the check follows straight on from the write.
        setup.confirm = false;
        setup.searchSettings = !request_.portNamed;
        Actions readBack = engine_.start(setup);
        if (readBack.empty()) {
            // An engine that will not start is treated as a failed read-back: Failure{} makes ok()
            // false, so readBack is false and the held Finished is still released.
            checked({LinkMode::Read, Failure{}, {}, {}, {}, {}}, out);
            return out;
        }
        // The read-back's own actions pass the same filter. With phase_ at Checking, its Finished
        // goes to checked().
        append(out, policy(std::move(readBack)));
    }
    return out;
}

void TransferJob::policy(Action action, Actions& out) {
    if (const auto* open = std::get_if<act::OpenPort>(&action)) {
        // The device is noted so onPortOpened can tell whether the adapter now sits elsewhere.
        device_ = open->settings.device;
    } else if (std::holds_alternative<act::OpenProgress>(action)) {
        // What a write is about to send is kept before its first block goes out, and is what
        // the write hands back from now on.
        if (phase_ == Phase::Transfer && request_.mode == LinkMode::Write && !written_) {
            // This happens once per transfer, in the Transfer phase only, so the progress of the
            // check's read never replaces what was written.
            written_ = std::make_shared<RadioData>(request_.record);
            out.push_back(backup("write"));
        }
    } else if (auto* found = std::get_if<act::SaveSettings>(&action)) {
        // The adapter on the port the search found is the one to find again.
        for (const PortInfo& port : ports_)
            if (port.name == found->settings.device) found->adapter = adapterIdOf(port);
        // request_.settings takes the found settings, so the check's read and later starts use
        // them.
        applyFoundSettings(*found, request_.settings);
    } else if (auto* finish = std::get_if<act::Finished>(&action)) {
        if (phase_ == Phase::Checking)
            checked(*finish, out);
        else
            finished(std::move(*finish), out);
        // Finished is not passed on as it stands: finished() or checked() decide what goes out and
        // when.
        return;
    }
    out.push_back(std::move(action));
}

void TransferJob::finished(act::Finished finish, Actions& out) {
    finish.written = written_;
    // This is set even when a check is due, and checked() later overwrites it with the check's
    // outcome.
    succeeded_ = finish.ok();
    if (finish.ok() && finish.mode == LinkMode::Write && request_.checkWrite) {
        // The face hears of the write's end once the check has told its outcome.
        sent_ = engine_.image();
        writeEnd_ = std::move(finish);
        checkDue_ = true;
        return;
    }
    phase_ = Phase::Idle;
    // The result goes into the job's own record. A read backup is added only when a successful
    // read brought an image.
    const bool read = applyToRecord(finish, request_.record, request_.id);
    out.push_back(std::move(finish));
    if (read) out.push_back(backup("read"));
}

void TransferJob::checked(const act::Finished& readBack, Actions& out) {
    // readBack is true only for a successful read that brought an image.
    act::WriteChecked check{readBack.ok() && readBack.image, {}};
    if (check.readBack)
        check.differences =
            writeDifferences(sent_, *readBack.image, readBack.radio ? readBack.radio->bandCode : 0);
    // Success now means read back with no differences, whatever the write itself reported.
    succeeded_ = check.readBack && check.differences.empty();
    out.push_back(std::move(check));
    phase_ = Phase::Idle;
    // WriteChecked goes out before the held Finished, so the face learns the check's outcome
    // first.
    if (writeEnd_) out.push_back(std::move(*writeEnd_));
    writeEnd_.reset();
}

act::KeepBackup TransferJob::backup(std::string kind) const {
    // A copy, so prepareForSaving leaves the job's record unchanged.
    const auto record = std::make_unique<RadioData>(request_.record);
    prepareForSaving(*record, request_.id);
    return {std::move(kind), RadioModelDisplayName(request_.id.ModelType), request_.serialNo,
            encodeRecord(*record)};
}

// ---- Applying the result ----

bool applyToRecord(const act::Finished& finish, RadioData& record, ModelIdentity& id) {
    // In the order they happened: packing before the first frame, answers after it.
    if (finish.written) record = *finish.written;
    if (finish.versionText) record.Model.FirmVer.setWithNul(*finish.versionText);
    if (finish.radio) id.DataVer = finish.radio->firmware;
    // Only a successful read that brought an image is unpacked. The written record, version text
    // and data version above apply even on failure.
    if (!finish.ok() || finish.mode != LinkMode::Read || !finish.image) return false;
    UnpackRadioImage(*finish.image, finish.radio ? finish.radio->bandCode : 0, record, id);
    return true;
}

void applyTransferResult(const act::Finished& finish, Document& doc, ModelIdentity& id,
                         RadioInfo& info, Lang lang, const CodePageDecoder& decoder) {
    if (applyToRecord(finish, doc.CurData, id)) {
        // A read result becomes a new, unsaved document.
        doc.CurFileName = "new.dat";
        doc.IsNewDoc = true;
    }
    // Radio information is parsed only from a successful radio-information read that brought an
    // image.
    if (finish.ok() && finish.mode == LinkMode::RadioInfo && finish.image)
        ParseRadioInfo(*finish.image, lang, decoder, info);
}

void applyFoundSettings(const act::SaveSettings& found, Settings& settings) {
    assignPort(settings, found.settings.device);
    // The search's values are narrowed to the 16-bit fields of the settings.
    settings.Handshaking = static_cast<std::int16_t>(found.settings.handshaking);
    settings.StopBit = static_cast<std::int16_t>(found.settings.stopBits);
    settings.Adapter = found.adapter;
}

}  // namespace hb
