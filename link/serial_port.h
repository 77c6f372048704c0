#pragma once
// CSerialPort: the one serial port to the receiver, the handles of the
// transfer in progress, and the ZMODEM engine, whose operations are members of
// this class (frames in zmodem/, the two workers in link/).

#include "link/link_clock.h"
#include "serial/serial_device.h"
#include "zmodem/transfer_ui.h"
#include "zmodem/zm_session.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

inline constexpr const char* PORT_SETTINGS = "115200,N,8,1";

class CSerialPort {
public:
    CSerialPort();
    // Does not close the port.
    virtual ~CSerialPort();
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // The port.
    bool Reopen(void* owner, const char* portName, const char* settings);
    bool Open(const char* portName, const char* settings);
    void Close();
    int Write(const void* bytes, std::size_t length);
    int Read(void* buffer, int maximum);
    int ReadByte();
    int ReadByteWithin(int ms);
    int PurgeInput();
    bool HasInput();
    // Drops what cannot start a header (the line ends and flow characters
    // after a hex header) without waiting; true when something else is queued.
    bool ReplyWaiting();

    // The transfers' workers. A worker is created suspended and runs once
    // resumed; WaitForWorker joins it.
    // False (and the state ZM_FAILED) when the transfer cannot start, such as
    // for a name of 80 bytes or more.
    bool BeginSendTransfer(const char* name, std::int32_t length);
    bool BeginReceiveTransfer();
    bool CreateSendWorker();
    bool CreateReceiveWorker();
    void ResumeWorker();
    void WaitForWorker();
    void ZmodemSendThread();
    void ZmodemReceiveThread();

    // Frames and checks.
    void SetError(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void ClearError();
    void ReadWireChar();
    // ReadWireChar, passing over the XON and XOFF the line may insert.
    void ReadNonFlowChar();
    void ZdlReadHeaderByte();
    void ZdlReadDataByte();
    void ReadHexByte();
    void ReadHeader();
    void SendHeader();
    void SendByte();
    void SendEscaped();
    static std::uint8_t* EncodeBasic(std::uint8_t* out, std::uint8_t c);
    std::uint8_t* EncodeData(std::uint8_t* out, std::uint8_t c) const;
    // The rule for a binary header's and a subpacket's check bytes.
    std::uint8_t* EncodeTrailer(std::uint8_t* out, std::uint8_t c) const;
    void SendDataSubpacket();
    void ReadDataSubpacket();

    // The sender.
    int SendStep();
    int AwaitZrinit();
    void sendZSINIT();
    void SendFile();
    void DataPhase();
    int ReadSendBlock();
    int FinishSend();

    // The receiver.
    int ReceiveStep();
    int ReadFileInfo();
    int AwaitZdata();
    int ReceiveData();
    void WriteReceivedData(int count);
    int FinishReceive();

    // Our additions around the port and the engine.
    void SetUi(TransferUi* ui) { m_ui = ui ? ui : &SilentTransferUi(); }
    TransferUi& Ui() { return *m_ui; }
    void SetClock(LinkClock* clock) { m_clock = clock ? clock : &SystemClock(); }
    // Where received files go; empty: the current directory.
    void SetReceiveDir(const std::string& dir) { m_recvDir = dir; }
    // True when the line reported hang-up or an I/O error since it opened.
    bool IsDead() const { return m_dead.load(); }
    // Makes every wait end at once, as on a dead line (another thread may call it).
    void Abort() { m_aborted.store(true); }
    // Grows with every byte read from or taken by the line.
    std::uint64_t LineActivity() const { return m_activity.load(); }
    // Full path of the last file received complete in the running transfer.
    const std::string& ReceivedPath() const { return m_session.m_receivedPath; }
    // Why the last transfer failed, for the failure message; empty when it did not.
    const std::string& FailureText() const { return m_session.m_failureText; }
    // Deadline (on the port's clock) after which ReadWireChar gives up; 0: none.
    void SetReadDeadline(std::int64_t ms) { m_session.m_readDeadline = ms; }
    LinkClock& Clock() { return *m_clock; }
    // Whether the pending error belongs to a family ("ZMD00", "ZMD01").
    bool ErrorIs(const char* family) const;
    // The transfer in progress (or the last one).
    ZmSession& Session() { return m_session; }

    // Members of the port and of the transfer in progress.
    int m_hSendFile = -1;
    int m_hRecvFile = -1;
    serial::Device* m_hPort = nullptr;
    std::thread m_hSendThread;
    std::thread m_hRecvThread;
    std::atomic<std::thread::id> m_hActiveThread{};

private:
    int ReadTimed(int polls);
    int TakeBuffered();
    bool FillInput();
    void MarkDead();
    bool LineGone() const { return m_dead.load() || m_aborted.load(); }
    void RunWorker(bool send);
    void StartWorker(std::thread& slot, bool send);
    void ReportEnd();
    void SendCancel();
    bool SendHeaderOf(char format, int type, std::uint32_t pos);
    bool SendPosHeader(int type);
    void ReadHeaderWithin(int ms);
    int CountRecovery();
    bool CreateReceivedFile();
    bool CommitReceivedFile();
    void DiscardReceivedFile();
    bool ValidReceivedName(const char* name) const;

    TransferUi* m_ui;
    LinkClock* m_clock;
    std::string m_recvDir;
    std::string m_portName;
    std::string m_tempPath;
    std::string m_finalPath;
    std::atomic<bool> m_dead{false};
    std::atomic<bool> m_aborted{false};
    std::atomic<std::uint64_t> m_activity{0};
    std::atomic<bool> m_resumed{false};
    ZmSession m_session;

    static constexpr std::size_t kInSize = 16384;
    std::uint8_t m_in[kInSize];
    std::size_t m_inHead = 0;
    std::size_t m_inTail = 0;
};

extern CSerialPort theSerialPort;

// Resolves a port name: "COMn" is the path in LUMETRA_COMn when set, else
// /dev/ttyS(n-1); anything else is taken as a device path.
std::string SerialDevicePath(const std::string& portName);
