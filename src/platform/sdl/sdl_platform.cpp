// The windowed back end. Data flow: SDL events (keys, text, mouse, window) are pumped on
// the main thread whenever the program looks at its input or waits; they become BIOS key
// pairs in the keyboard buffer, shift flags, and mouse-driver input (window positions mapped
// back through the 4:3 letterbox). Present converts and uploads into a streaming texture
// only the rows that differ from the last frame, so an idle clock costs a comparison per
// pass and a few rows a second. SDL's software renderer hands the window's pixels to the
// window system directly: a 16-colour picture that changes a few rows a second needs no
// graphics hardware, and without OpenGL the start opens exactly one window (SDL's OpenGL
// set-up makes a probe window of its own, and makes the program's window again for its
// context, so a window manager or test that found the first window would lose it).
// Tones are a square wave produced on SDL's audio thread from one atomic frequency.
// libSDL2 is opened (dlopen) only when a window is wanted, so a headless run maps no
// window-system library at all: SDL's header gives the types, and each function the back
// end calls is a pointer of the same name, filled in from the library on first use.

#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/bios_keys.h"
#include "platform/cp437.h"
#include "platform/emulated_pc.h"
#include "platform/frame_render.h"
#include "platform/letterbox.h"

namespace tvl::platform {
namespace {

// clang-format off
#define TVL_SDL_FUNCTIONS(X) \
  X(SDL_CloseAudioDevice) \
  X(SDL_CreateRenderer) \
  X(SDL_CreateTexture) \
  X(SDL_CreateWindow) \
  X(SDL_Delay) \
  X(SDL_DestroyRenderer) \
  X(SDL_DestroyTexture) \
  X(SDL_DestroyWindow) \
  X(SDL_GetCurrentVideoDriver) \
  X(SDL_GetDesktopDisplayMode) \
  X(SDL_GetError) \
  X(SDL_GetHint) \
  X(SDL_GetModState) \
  X(SDL_GetMouseState) \
  X(SDL_GetRendererOutputSize) \
  X(SDL_GetWindowSize) \
  X(SDL_Init) \
  X(SDL_InitSubSystem) \
  X(SDL_OpenAudioDevice) \
  X(SDL_PauseAudioDevice) \
  X(SDL_PollEvent) \
  X(SDL_Quit) \
  X(SDL_QuitSubSystem) \
  X(SDL_RenderClear) \
  X(SDL_RenderCopy) \
  X(SDL_RenderPresent) \
  X(SDL_SetHint) \
  X(SDL_SetRenderDrawColor) \
  X(SDL_ShowCursor) \
  X(SDL_ShowWindow) \
  X(SDL_StartTextInput) \
  X(SDL_UpdateTexture) \
  X(SDL_WaitEventTimeout) \
  X(SDL_WasInit)
// clang-format on

// These hide SDL's own declarations for every call in this file.
#define TVL_SDL_POINTER(name) decltype(&::name) name = nullptr;
TVL_SDL_FUNCTIONS(TVL_SDL_POINTER)
#undef TVL_SDL_POINTER

// Opens libSDL2 and takes its functions, once; false with a message when it cannot.
bool LoadSdl(std::string* error) {
  static bool loaded = false;
  if (loaded) return true;
  void* lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) {
    const char* why = dlerror();
    if (error != nullptr)
      *error = std::string("cannot open a window (try --headless): ") + (why ? why : "no SDL2");
    return false;
  }
  const char* missing = nullptr;
#define TVL_SDL_LOAD(name)                                    \
  name = reinterpret_cast<decltype(name)>(dlsym(lib, #name)); \
  if (name == nullptr && missing == nullptr) missing = #name;
  TVL_SDL_FUNCTIONS(TVL_SDL_LOAD)
#undef TVL_SDL_LOAD
  if (missing != nullptr) {
    if (error != nullptr)
      *error = std::string("cannot open a window (try --headless): SDL2 lacks ") + missing;
    dlclose(lib);
    return false;
  }
  loaded = true;
  return true;
}

constexpr int kPumpIntervalUs = 2000;  // polling SDL more often than this gains nothing
// The text cursor is on for 16 frames and off for 16 at the adapter's 70 Hz.
constexpr uint64_t kBlinkUs = 229000;

struct SquareWave {
  std::atomic<int> hz{0};
  int sample_rate = 44100;
  double phase = 0;  // 0..1, touched by the audio thread only

  static void Fill(void* self, Uint8* stream, int len) {
    auto* w = static_cast<SquareWave*>(self);
    auto* out = reinterpret_cast<int16_t*>(stream);
    const int n = len / static_cast<int>(sizeof(int16_t));
    const int f = w->hz.load();
    constexpr int16_t kLevel = 3000;
    for (int i = 0; i < n; ++i) {
      if (f <= 0) {
        out[i] = 0;
        continue;
      }
      out[i] = w->phase < 0.5 ? kLevel : static_cast<int16_t>(-kLevel);
      w->phase += static_cast<double>(f) / w->sample_rate;
      if (w->phase >= 1) w->phase -= static_cast<int>(w->phase);
    }
  }
};

uint8_t ShiftFlagsOf(SDL_Keymod m) {
  uint8_t f = 0;
  if (m & KMOD_LSHIFT) f |= kLeftShift;
  if (m & KMOD_RSHIFT) f |= kRightShift;
  if (m & KMOD_CTRL) f |= kCtrl;
  if (m & KMOD_ALT) f |= kAlt;
  if (m & KMOD_CAPS) f |= kCapsLock;
  if (m & KMOD_NUM) f |= kNumLock;
  return f;
}

// The keypad's cursor keys, which it is with Num Lock off (with it on, it types digits).
std::optional<KeyId> KeypadKeyOf(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_KP_8:
      return KeyId::kUp;
    case SDLK_KP_2:
      return KeyId::kDown;
    case SDLK_KP_4:
      return KeyId::kLeft;
    case SDLK_KP_6:
      return KeyId::kRight;
    case SDLK_KP_7:
      return KeyId::kHome;
    case SDLK_KP_1:
      return KeyId::kEnd;
    case SDLK_KP_9:
      return KeyId::kPgUp;
    case SDLK_KP_3:
      return KeyId::kPgDn;
    case SDLK_KP_0:
      return KeyId::kIns;
    case SDLK_KP_PERIOD:
      return KeyId::kDel;
    default:
      return std::nullopt;
  }
}

std::optional<KeyId> NamedKeyOf(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_ESCAPE:
      return KeyId::kEscape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyId::kEnter;
    case SDLK_BACKSPACE:
      return KeyId::kBackspace;
    case SDLK_TAB:
      return KeyId::kTab;
    case SDLK_UP:
      return KeyId::kUp;
    case SDLK_DOWN:
      return KeyId::kDown;
    case SDLK_LEFT:
      return KeyId::kLeft;
    case SDLK_RIGHT:
      return KeyId::kRight;
    case SDLK_HOME:
      return KeyId::kHome;
    case SDLK_END:
      return KeyId::kEnd;
    case SDLK_PAGEUP:
      return KeyId::kPgUp;
    case SDLK_PAGEDOWN:
      return KeyId::kPgDn;
    case SDLK_INSERT:
      return KeyId::kIns;
    case SDLK_DELETE:
      return KeyId::kDel;
    default:
      break;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F12)
    return static_cast<KeyId>(static_cast<int>(KeyId::kF1) + (sym - SDLK_F1));
  return std::nullopt;
}

// The CP437 byte that shows Unicode character u, 0 if none.
uint8_t Cp437Of(char32_t u) {
  if (u >= 0x20 && u < 0x7F) return static_cast<uint8_t>(u);
  for (int b = 0x80; b < 0x100; ++b)
    if (Cp437ToUnicode(static_cast<uint8_t>(b)) == u) return static_cast<uint8_t>(b);
  return 0;
}

class SdlPlatform final : public EmulatedPc {
 public:
  explicit SdlPlatform(std::vector<ScriptEvent> script)
      : EmulatedPc(SystemClockSource(), std::move(script)) {}
  ~SdlPlatform() override;
  bool Open(const Options& options, std::string* error);

  void WaitEvents(int timeout_ms) override;
  void Present(const Frame& frame) override;
  void Sound(int hz) override;
  void NoSound() override { wave_.hz = 0; }
  void Tone(int hz, int duration_ms) override;
  bool Headless() const override { return false; }

 protected:
  void Pump() override;

 private:
  bool Handle(const SDL_Event& e);  // true when it was input for the program
  void Redraw();
  bool CursorBlinks() const;
  void BlinkIfDue(uint64_t now_us);
  void MouseFromWindow(int wx, int wy);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int tex_w_ = 0, tex_h_ = 0;
  Image image_;  // the texture's pixels, kept so that only changed rows need converting
  SDL_AudioDeviceID audio_ = 0;
  bool audio_failed_ = false;
  SquareWave wave_;
  uint64_t last_pump_us_ = 0;
  uint16_t buttons_ = 0;
  // The text screen's cursor blinks as the adapter's does; graphics has no cursor.
  bool cursor_on_ = true;
  uint64_t next_blink_us_ = 0;
  bool on_x11_ = false;
};

SdlPlatform::~SdlPlatform() {
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  // On X11, SDL wakes its event wait with messages sent over a second connection, and when
  // it closes that connection it takes the server's answer to a message that found the
  // window already gone as a fatal error: Xlib then ends the process with code 1 instead of
  // the program's own. The process ends right after this, and the server frees what is
  // left of the connections, so the video part is not shut down there.
  if (!on_x11_) SDL_Quit();
}

bool SdlPlatform::Open(const Options& options, std::string* error) {
  auto fail = [error](const std::string& what) {
    if (error != nullptr) *error = what + ": " + SDL_GetError();
    return false;
  };
  // Ctrl-C and the termination signal are the program's own (a break, an orderly end).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail("cannot open a window (try --headless)");
  auto current_driver = [] {
    const char* d = SDL_GetCurrentVideoDriver();
    return std::string(d != nullptr ? d : "");
  };
  std::string driver = current_driver();
  auto nowhere = [&driver] {
    return (driver == "offscreen" || driver == "dummy") &&
           std::getenv("SDL_VIDEODRIVER") == nullptr;
  };
  // A display that is there may refuse a connection for a moment when its server is busy:
  // try it again a few times before giving up on it.
  for (int retry = 0; retry < 10 && nowhere() && std::getenv("DISPLAY") != nullptr; ++retry) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Delay(200);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      return fail("cannot open a window (try --headless)");
    driver = current_driver();
  }
  // Without a display SDL falls back to drawing nowhere: no window would ever appear.
  if (nowhere()) {
    SDL_Quit();
    if (error != nullptr) *error = "cannot open a window: no display (try --headless)";
    return false;
  }
  on_x11_ = driver == "x11";
  int scale = options.scale;
  if (scale <= 0) {  // the largest whole multiple of 640x480 that fits the desktop
    SDL_DisplayMode dm;
    scale = 1;
    if (SDL_GetDesktopDisplayMode(0, &dm) == 0)
      while (scale < 8 && 640 * (scale + 1) <= dm.w * 9 / 10 && 480 * (scale + 1) <= dm.h * 9 / 10)
        ++scale;
  }
  // One window, shown once its renderer is settled (a renderer the user chose through
  // SDL_RENDER_DRIVER may make the window again while it is still hidden).
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const bool user_renderer = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (!user_renderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_ = SDL_CreateWindow("Tervalin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             640 * scale, 480 * scale, flags);
  if (window_ == nullptr) return fail("cannot create the window");
  renderer_ = SDL_CreateRenderer(window_, -1, user_renderer ? 0 : SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) return fail("cannot create a renderer");
  SDL_ShowWindow(window_);
  SDL_ShowCursor(SDL_DISABLE);  // the program draws its own pointer
  SDL_StartTextInput();
  MouseSetRange(639, 349);
  Redraw();
  return true;
}

void SdlPlatform::Pump() {
  const uint64_t now = Clock().monotonic_us();
  if (now - last_pump_us_ >= kPumpIntervalUs) {
    last_pump_us_ = now;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
  }
  PlayScript();
}

void SdlPlatform::WaitEvents(int timeout_ms) {
  last_pump_us_ = Clock().monotonic_us();
  bool input = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) input |= Handle(e);
  input |= PlayScript() > 0;
  if (input) return;
  int wait_ms = std::max(timeout_ms, 0);
  const int64_t until_script = MicrosUntilScript();
  if (until_script >= 0) wait_ms = std::min<int64_t>(wait_ms, (until_script + 999) / 1000);
  const uint64_t end = Clock().monotonic_us() + static_cast<uint64_t>(wait_ms) * 1000;
  // Window events that are not input (exposure, resizing, focus) are handled here, and do
  // not end the wait; nor does the text cursor's blinking.
  for (;;) {
    const uint64_t now = Clock().monotonic_us();
    BlinkIfDue(now);
    if (now >= end) break;
    const uint64_t until = CursorBlinks() ? std::min(end, next_blink_us_) : end;
    const int left_ms = std::max(1, static_cast<int>((until - std::min(until, now) + 999) / 1000));
    if (SDL_WaitEventTimeout(&e, left_ms) == 0) continue;
    input = Handle(e);
    while (SDL_PollEvent(&e)) input |= Handle(e);
    if (input) break;
  }
  last_pump_us_ = Clock().monotonic_us();
  PlayScript();
}

bool SdlPlatform::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      RequestClose();  // the program ends in order, from whatever it waits in
      return true;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        Redraw();
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
        // The pointer left the window: for the program it went past the edge of the screen,
        // where the driver's range ends (so the toolbar over the map goes away).
        Mouse().Input(1 << 15, 1 << 15, buttons_);
        return true;
      }
      if (e.window.event == SDL_WINDOWEVENT_ENTER) {
        // The pointer came in without moving yet: take where it is.
        int wx = 0, wy = 0;
        SDL_GetMouseState(&wx, &wy);
        MouseFromWindow(wx, wy);
        return true;
      }
      return false;
    case SDL_KEYDOWN: {
      const uint8_t flags = ShiftFlagsOf(static_cast<SDL_Keymod>(e.key.keysym.mod));
      Keyboard().SetShiftFlags(flags);
      const SDL_Keycode sym = e.key.keysym.sym;
      std::optional<Key> key;
      std::optional<KeyId> id = NamedKeyOf(sym);
      if (!id && !(flags & kNumLock)) id = KeypadKeyOf(sym);
      if (id)
        key = BiosKey(*id, flags);
      else if ((flags & (kCtrl | kAlt)) && sym >= 0x20 && sym < 0x7F)
        key = BiosCharKey(static_cast<char>(sym), flags);  // text input does not report these
      if (key) Keyboard().Push(*key);
      return true;
    }
    case SDL_KEYUP:
      Keyboard().SetShiftFlags(ShiftFlagsOf(static_cast<SDL_Keymod>(e.key.keysym.mod)));
      return true;
    case SDL_TEXTINPUT: {
      if (SDL_GetModState() & (KMOD_CTRL | KMOD_ALT)) return true;  // handled as keys
      const auto* s = reinterpret_cast<const unsigned char*>(e.text.text);
      while (*s != 0) {
        char32_t u = *s;
        int extra = u < 0x80 ? 0 : u >= 0xF0 ? 3 : u >= 0xE0 ? 2 : u >= 0xC0 ? 1 : 0;
        if (extra > 0) u &= 0x3F >> extra;
        ++s;
        for (; extra > 0 && (*s & 0xC0) == 0x80; --extra, ++s) u = (u << 6) | (*s & 0x3F);
        const uint8_t b = Cp437Of(u);
        if (b == 0) continue;
        const uint8_t scan = b < 0x80 ? ScanCodeOfChar(static_cast<char>(b)) : 0;
        Keyboard().Push(Key{b, scan});
      }
      return true;
    }
    case SDL_MOUSEMOTION:
      MouseFromWindow(e.motion.x, e.motion.y);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      uint16_t bit = 0;
      if (e.button.button == SDL_BUTTON_LEFT) bit = kLeftButton;
      if (e.button.button == SDL_BUTTON_RIGHT) bit = kRightButton;
      if (e.button.button == SDL_BUTTON_MIDDLE) bit = kMiddleButton;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        buttons_ |= bit;
      else
        buttons_ &= static_cast<uint16_t>(~bit);
      MouseFromWindow(e.button.x, e.button.y);
      return true;
    }
    default:
      return false;
  }
}

void SdlPlatform::MouseFromWindow(int wx, int wy) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const FrameCopy& f = LastFrame();
  const int fw = f.valid && f.graphics ? f.width : kTextWidth;
  const int fh = f.valid && f.graphics ? f.height : kTextHeight;
  int fx = 0, fy = 0;
  WindowToFrame(FitAspect(ww, wh), fw, fh, wx, wy, fx, fy);
  Mouse().Input(fx, fy, buttons_);
}

void SdlPlatform::Present(const Frame& frame) {
  if (!StoreFrame(frame)) return;  // nothing changed: nothing to do
  const FrameCopy& f = LastFrame();
  cursor_on_ = true;  // a new screen shows its cursor at once
  next_blink_us_ = Clock().monotonic_us() + kBlinkUs;
  const bool partial = f.graphics && texture_ != nullptr && image_.w == f.width &&
                       image_.h == f.height && tex_w_ == f.width && tex_h_ == f.height;
  if (!partial) image_ = f.Render();
  if (image_.w <= 0 || image_.h <= 0) return;
  if (texture_ == nullptr || tex_w_ != image_.w || tex_h_ != image_.h) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 image_.w, image_.h);
    tex_w_ = image_.w;
    tex_h_ = image_.h;
    if (texture_ == nullptr) {
      std::cerr << "tervalin: cannot create a texture: " << SDL_GetError() << "\n";
      return;
    }
  }
  const int pitch = image_.w * static_cast<int>(sizeof(uint32_t));
  if (!partial) {
    SDL_UpdateTexture(texture_, nullptr, image_.px.data(), pitch);
  } else {
    // Only the rows that changed (the clock's digits, a moved symbol) are converted and
    // uploaded, a run of neighbouring rows at a time.
    const Frame view = f.View();
    const int rows = std::min<int>(image_.h, static_cast<int>(f.changed_rows.size()));
    for (int y = 0; y < rows;) {
      if (f.changed_rows[static_cast<size_t>(y)] == 0) {
        ++y;
        continue;
      }
      int end = y + 1;
      while (end < rows && f.changed_rows[static_cast<size_t>(end)] != 0) ++end;
      RenderGraphicsRows(view, y, end - 1, image_);
      const SDL_Rect band{0, y, image_.w, end - y};
      SDL_UpdateTexture(texture_, &band, &image_.At(0, y), pitch);
      y = end;
    }
  }
  Redraw();
}

void SdlPlatform::Redraw() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (texture_ != nullptr) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const ViewRect v = FitAspect(ow, oh);
    const SDL_Rect dst{v.x, v.y, v.w, v.h};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  }
  SDL_RenderPresent(renderer_);
}

bool SdlPlatform::CursorBlinks() const {
  const FrameCopy& f = LastFrame();
  return f.valid && f.has_text && f.text.CursorVisible();
}

void SdlPlatform::BlinkIfDue(uint64_t now_us) {
  if (!CursorBlinks() || now_us < next_blink_us_ || texture_ == nullptr) return;
  cursor_on_ = !cursor_on_;
  next_blink_us_ = now_us + kBlinkUs;
  TextConsole shown = LastFrame().text;
  shown.SetCursorVisible(cursor_on_);
  image_ = RenderText(shown);
  if (tex_w_ != image_.w || tex_h_ != image_.h) return;
  SDL_UpdateTexture(texture_, nullptr, image_.px.data(),
                    image_.w * static_cast<int>(sizeof(uint32_t)));
  Redraw();
}

void SdlPlatform::Sound(int hz) {
  if (audio_ == 0 && !audio_failed_) {
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SquareWave::Fill;
    want.userdata = &wave_;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
      audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audio_ == 0) {
      audio_failed_ = true;  // no sound device: stay silent
    } else {
      wave_.sample_rate = have.freq;
      SDL_PauseAudioDevice(audio_, 0);
    }
  }
  wave_.hz = hz;
}

void SdlPlatform::Tone(int hz, int duration_ms) {
  Sound(hz);
  const uint64_t end =
      Clock().monotonic_us() + static_cast<uint64_t>(std::max(duration_ms, 0)) * 1000;
  for (uint64_t now = Clock().monotonic_us(); now < end; now = Clock().monotonic_us())
    WaitEvents(static_cast<int>((end - now + 999) / 1000));
  NoSound();
}

}  // namespace

std::unique_ptr<Platform> MakeSdlPlatform(const Options& options, std::string* error) {
  if (!LoadSdl(error)) return nullptr;
  std::vector<ScriptEvent> script;
  if (!LoadInputScript(options.input, script, error)) return nullptr;
  auto pc = std::make_unique<SdlPlatform>(std::move(script));
  if (!pc->Open(options, error)) return nullptr;
  return pc;
}

}  // namespace tvl::platform
