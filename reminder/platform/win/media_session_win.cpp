// Windows: the media players are the sessions of the system's media
// transport controls (Windows.Media.Control, what the volume flyout
// shows): a session plays when its playback status says so, and its own
// TryPauseAsync and TryPlayAsync steer it. No key is ever sent: a blind
// play/pause key would start what was not playing.
//
// The WinRT interfaces are declared here slot by slot, in the order of the
// system's metadata (Windows.Media.winmd); every pointer the program
// receives is first asked, by QueryInterface, for the interface it is to be
// used as, so that a system without them answers E_NOINTERFACE and nothing
// is steered. The calls run on Qt's thread pool in the multithreaded
// apartment, each wait bounded; what they find reaches the program's loop.
#include <windows.h>
// After windows.h, whose types they use.
#include <asyncinfo.h>
#include <inspectable.h>
#include <roapi.h>
#include <winstring.h>

#include <QCoreApplication>
#include <QThreadPool>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../media.h"
#include "winrt_signature.h"

namespace reminder::platform {
namespace {

// A counted reference to a COM object, released with it.
template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(const ComPtr& other) : m_p(other.m_p) {
        if (m_p) m_p->AddRef();
    }
    ComPtr& operator=(ComPtr other) {
        std::swap(m_p, other.m_p);
        return *this;
    }
    ~ComPtr() {
        if (m_p) m_p->Release();
    }
    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // Where a call puts a new reference.
    T** GetAddressOf() {
        if (m_p) m_p->Release();
        m_p = nullptr;
        return &m_p;
    }

private:
    T* m_p = nullptr;
};

// GlobalSystemMediaTransportControlsSessionPlaybackStatus.
constexpr INT32 kPlaying = 4, kPaused = 5;

struct IPlaybackInfo : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_Controls(IInspectable** value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_PlaybackStatus(INT32* value) = 0;
};

struct ISession : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_SourceAppUserModelId(HSTRING* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE TryGetMediaPropertiesAsync(IInspectable** operation) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTimelineProperties(IInspectable** value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPlaybackInfo(IPlaybackInfo** value) = 0;
    virtual HRESULT STDMETHODCALLTYPE TryPlayAsync(IInspectable** operation) = 0;
    virtual HRESULT STDMETHODCALLTYPE TryPauseAsync(IInspectable** operation) = 0;
};

// IVectorView<GlobalSystemMediaTransportControlsSession>, up to get_Size.
struct ISessions : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE GetAt(UINT32 index, ISession** value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Size(UINT32* value) = 0;
};

struct IManager : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE GetCurrentSession(ISession** value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSessions(ISessions** value) = 0;
};

// IAsyncOperation<GlobalSystemMediaTransportControlsSessionManager>.
struct IManagerOperation : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE put_Completed(IUnknown* handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Completed(IUnknown** handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetResults(IManager** results) = 0;
};

struct IManagerStatics : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE RequestAsync(IManagerOperation** operation) = 0;
};

GUID guidOf(const detail::InterfaceId& id) {
    GUID guid{id.data1, id.data2, id.data3, {}};
    for (int i = 0; i < 8; ++i) guid.Data4[i] = id.data4[i];
    return guid;
}

const GUID kStatics = {0x2050c4ee, 0x11a0, 0x57de, {0xae, 0xd7, 0xc9, 0x7c, 0x70, 0x33, 0x82, 0x45}};
const GUID kPlaybackInfo = {0x94b4b6cf, 0xe8ba, 0x51ad, {0x87, 0xa7, 0xc1, 0x0a, 0xde, 0x10, 0x61, 0x27}};
const GUID kManager = guidOf(detail::kSessionManagerId), kSession = guidOf(detail::kSessionId);
const GUID kManagerOperation = guidOf(detail::sessionManagerOperationId());
const GUID kSessions = guidOf(detail::sessionsViewId());

// The pointer as the interface it is to be used as, or null.
template <typename T>
ComPtr<T> as(IUnknown* object, const GUID& iid) {
    ComPtr<T> result;
    if (!object || FAILED(object->QueryInterface(iid, reinterpret_cast<void**>(result.GetAddressOf())))) return {};
    return result;
}

// Waits a bounded time for an asynchronous operation to end; false if it
// failed, was cancelled or took longer (then it is cancelled). Not closed:
// its results are read after, and its last release frees them.
bool finished(IUnknown* operation) {
    const ComPtr<IAsyncInfo> info = as<IAsyncInfo>(operation, IID_IAsyncInfo);
    if (!info) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    AsyncStatus status = AsyncStatus::Started;
    while (SUCCEEDED(info->get_Status(&status)) && status == AsyncStatus::Started) {
        if (std::chrono::steady_clock::now() > deadline) {
            info->Cancel();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status == AsyncStatus::Completed;
}

ComPtr<IManager> manager() {
    const std::wstring kClass = QString::fromLatin1(detail::kSessionManagerClass).toStdWString();
    HSTRING_HEADER header{};
    HSTRING name = nullptr;
    if (FAILED(WindowsCreateStringReference(kClass.c_str(), static_cast<UINT32>(kClass.size()), &header, &name)))
        return {};
    ComPtr<IManagerStatics> statics;
    if (FAILED(RoGetActivationFactory(name, kStatics, reinterpret_cast<void**>(statics.GetAddressOf()))) || !statics)
        return {};
    ComPtr<IManagerOperation> request;
    if (FAILED(statics->RequestAsync(request.GetAddressOf()))) return {};
    const ComPtr<IManagerOperation> operation = as<IManagerOperation>(request.Get(), kManagerOperation);
    ComPtr<IManager> result;
    if (!operation || !finished(operation.Get()) || FAILED(operation->GetResults(result.GetAddressOf()))) return {};
    return as<IManager>(result.Get(), kManager);
}

INT32 statusOf(ISession* session) {
    ComPtr<IPlaybackInfo> given;
    if (FAILED(session->GetPlaybackInfo(given.GetAddressOf()))) return -1;
    const ComPtr<IPlaybackInfo> info = as<IPlaybackInfo>(given.Get(), kPlaybackInfo);
    INT32 status = -1;
    if (!info || FAILED(info->get_PlaybackStatus(&status))) return -1;
    return status;
}

std::string appOf(ISession* session) {
    HSTRING id = nullptr;
    if (FAILED(session->get_SourceAppUserModelId(&id))) return "?";
    UINT32 length = 0;
    const wchar_t* text = WindowsGetStringRawBuffer(id, &length);
    const std::string app = QString::fromWCharArray(text, static_cast<qsizetype>(length)).toStdString();
    WindowsDeleteString(id);
    return app;
}

// The sessions found playing, by the names the program knows them by:
// the app's id and a number of this run. Never freed: the proxies must
// not be released after the apartment is gone at the program's end.
struct Found {
    std::mutex lock;
    std::map<std::string, ComPtr<ISession>> sessions;
    int next = 0;
};
Found& found() {
    static auto* f = new Found;
    return *f;
}

// On the pool, in the multithreaded apartment, which is kept for the
// program's life so that the sessions found stay usable between calls.
void onPool(std::function<void()> work) {
    QThreadPool::globalInstance()->start([work = std::move(work)] {
        static const bool kept = [] {
            CO_MTA_USAGE_COOKIE cookie{};
            return SUCCEEDED(CoIncrementMTAUsage(&cookie));
        }();
        if (!kept || FAILED(RoInitialize(RO_INIT_MULTITHREADED))) return;
        work();
        RoUninitialize();
    });
}

void toLoop(std::function<void()> then) {
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(then), Qt::QueuedConnection);
}

void steer(const std::string& player, bool play) {
    onPool([player, play] {
        Found& f = found();
        ComPtr<ISession> session;
        {
            const std::lock_guard hold(f.lock);
            const auto at = f.sessions.find(player);
            if (at == f.sessions.end()) return;
            session = at->second;
            if (play) f.sessions.erase(at);
        }
        // Played again only while still paused: one the person started or
        // stopped meanwhile is left so.
        if (statusOf(session.Get()) != (play ? kPaused : kPlaying)) return;
        ComPtr<IInspectable> operation;
        if (SUCCEEDED(play ? session->TryPlayAsync(operation.GetAddressOf())
                           : session->TryPauseAsync(operation.GetAddressOf())))
            finished(operation.Get());
    });
}

}  // namespace

void findPlayingPlayers(std::function<void(const std::string&)> onFound) {
    onPool([onFound = std::move(onFound)] {
        const ComPtr<IManager> sessionManager = manager();
        ComPtr<ISessions> list;
        if (!sessionManager || FAILED(sessionManager->GetSessions(list.GetAddressOf()))) return;
        const ComPtr<ISessions> sessions = as<ISessions>(list.Get(), kSessions);
        UINT32 count = 0;
        if (!sessions || FAILED(sessions->get_Size(&count))) return;
        for (UINT32 i = 0; i < count; ++i) {
            ComPtr<ISession> item;
            if (FAILED(sessions->GetAt(i, item.GetAddressOf()))) continue;
            const ComPtr<ISession> session = as<ISession>(item.Get(), kSession);
            if (!session || statusOf(session.Get()) != kPlaying) continue;
            Found& f = found();
            std::string name = appOf(session.Get());
            {
                const std::lock_guard hold(f.lock);
                name += "#" + std::to_string(++f.next);
                f.sessions[name] = session;
            }
            toLoop([onFound, name] { onFound(name); });
        }
    });
}

void pausePlayer(const std::string& player) { steer(player, false); }
void playPlayer(const std::string& player) { steer(player, true); }

// The sessions' changes would need handlers of the program's own; the
// status read before playing again stands for them.
std::unique_ptr<Watch> watchPlayers(std::function<void(const std::string&, PlayerStatus)>) { return nullptr; }

}  // namespace reminder::platform
