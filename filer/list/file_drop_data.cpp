/*
 * Builds the CF_HDROP payload for dragging files out and wraps it in minimal COM objects.
 * MakeDropBlock lays out a DROPFILES header followed by a name list that ends in an empty name,
 * turning the whole list into UTF-16 when any name needs it. CreateFileDropObject takes over that
 * block, and each GetData call gets its own copy of it. FileDropSource decides when the drag ends
 * and which cursor shows. One shared source lives in a file-level pointer between
 * CreateSharedDropSource and ReleaseSharedDropSource.
 */
#include "filer/list/file_drop_data.h"

#include <shlobj.h>

#include <cstring>
#include <new>

#include "framework/w_exact.h"

namespace {

// The names one after the other, each ended by a zero, the list by an empty name.
template <typename Char>
void WriteNames(void* at, const std::vector<std::basic_string<Char>>& names) {
  // The space must hold every name with its zero plus one more zero, which is how MakeBlock sizes
  // it.
  Char* out = static_cast<Char*>(at);
  for (const auto& n : names) {
    std::memcpy(out, n.c_str(), (n.size() + 1) * sizeof(Char));
    out += n.size() + 1;
  }
  *out = 0;
}

template <typename Char>
HGLOBAL MakeBlock(const std::vector<std::basic_string<Char>>& names, bool wide) {
  // The extra sizeof(Char) is the empty name that ends the list; narrow "C:\a" and "C:\bc" need
  // sizeof(DROPFILES) + 5 + 6 + 1 bytes.
  size_t bytes = sizeof(DROPFILES) + sizeof(Char);
  for (const auto& n : names) bytes += (n.size() + 1) * sizeof(Char);
  // GHND zero-fills the block, so the header fields not set below (the drop point and fNC) are
  // zero.
  HGLOBAL block = GlobalAlloc(GHND | GMEM_SHARE, bytes);
  if (!block) return nullptr;
  auto* files = static_cast<DROPFILES*>(GlobalLock(block));
  if (!files) {
    GlobalFree(block);
    return nullptr;
  }
  // pFiles is the offset from the block start to the names, which begin right after the header.
  files->pFiles = sizeof(DROPFILES);
  files->fWide = wide;
  WriteNames(reinterpret_cast<char*>(files) + sizeof(DROPFILES), names);
  GlobalUnlock(block);
  return block;
}

}  // namespace

HGLOBAL MakeDropBlock(const std::vector<std::string>& paths) {
  // Names the code page cannot hold go wide, so that the receiver gets the exact files.
  bool wide = false;
  // One inexact name makes the whole list wide, because fWide covers every name in the block.
  for (const std::string& p : paths) wide = wide || HasInexactName(p);
  if (!wide) return MakeBlock(paths, false);
  std::vector<std::wstring> widePaths;
  for (const std::string& p : paths) widePaths.push_back(WideFromExact(p));
  return MakeBlock(widePaths, true);
}

namespace {

// Reference counting shared by the two objects.
template <class Interface>
class ComObject : public Interface {
 public:
  virtual ~ComObject() = default;
  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    // Only IUnknown and the one wrapped interface are answered, with a reference added for the
    // caller.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, __uuidof(Interface))) {
      *out = static_cast<Interface*>(this);
      this->AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
  STDMETHODIMP_(ULONG) Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 private:
  // Starts at 1, so the creator holds the first reference; the Release that brings it to 0 deletes
  // the object.
  ULONG refs_ = 1;
};

class FileDropObject : public ComObject<IDataObject> {
 public:
  explicit FileDropObject(HGLOBAL block) : block_(block) {}
  // The block taken over at creation is freed with the object, after its last reference is
  // released.
  ~FileDropObject() override { GlobalFree(block_); }

  STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (!format || !medium) return E_INVALIDARG;
    if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
    // Each caller gets its own copy of the block.
    const SIZE_T size = GlobalSize(block_);
    HGLOBAL copy = GlobalAlloc(GHND | GMEM_SHARE, size);
    if (!copy) return E_OUTOFMEMORY;
    void* to = GlobalLock(copy);
    void* from = GlobalLock(block_);
    std::memcpy(to, from, size);
    GlobalUnlock(block_);
    GlobalUnlock(copy);
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = copy;
    // A null pUnkForRelease means the receiver frees the copy itself with ReleaseStgMedium.
    medium->pUnkForRelease = nullptr;
    return S_OK;
  }
  STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  STDMETHODIMP QueryGetData(FORMATETC* format) override {
    if (!format) return E_INVALIDARG;
    // tymed is a bit mask, so a request that accepts several media including HGLOBAL still
    // matches.
    if (format->cfFormat != CF_HDROP || !(format->tymed & TYMED_HGLOBAL) || format->dwAspect != DVASPECT_CONTENT)
      return DV_E_FORMATETC;
    return S_OK;
  }
  STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    if (out) out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
  }
  STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override {
    if (direction != DATADIR_GET) return E_NOTIMPL;
    FORMATETC format = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    // Lists the one format GetData serves.
    return SHCreateStdEnumFmtEtc(1, &format, out);
  }
  STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
  STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

 private:
  HGLOBAL block_;
};

class FileDropSource : public ComObject<IDropSource> {
 public:
  STDMETHODIMP QueryContinueDrag(BOOL escape, DWORD keys) override {
    if (escape) return DRAGDROP_S_CANCEL;
    // The drop happens once neither button is down, so the drag goes on while either button is
    // still held.
    if (!(keys & (MK_LBUTTON | MK_RBUTTON))) return DRAGDROP_S_DROP;
    return S_OK;
  }
  STDMETHODIMP GiveFeedback(DWORD effect) override {
    // The cursor is loaded once and kept for the process; without it, or when neither copy nor
    // move would happen, the system cursors are used.
    static const HCURSOR cursor = LoadCursorA(GetModuleHandleA(nullptr), "DRPFIL_START");
    if (!cursor || (effect & (DROPEFFECT_COPY | DROPEFFECT_MOVE)) == 0) return DRAGDROP_S_USEDEFAULTCURSORS;
    SetCursor(cursor);
    return S_OK;
  }
};

IDropSource* g_sharedDropSource = nullptr;

}  // namespace

IDataObject* CreateFileDropObject(HGLOBAL block) {
  if (!block) return nullptr;
  FileDropObject* object = new (std::nothrow) FileDropObject(block);
  // On failure the block is freed here, so the caller must not free a block it has passed in.
  if (!object) GlobalFree(block);
  return object;
}

IDropSource* CreateFileDropSource() { return new (std::nothrow) FileDropSource(); }

bool CreateSharedDropSource() {
  // Calling this again while a source exists keeps the existing one.
  if (!g_sharedDropSource) g_sharedDropSource = CreateFileDropSource();
  return g_sharedDropSource != nullptr;
}

void ReleaseSharedDropSource() {
  // Drops only this module's reference; sources handed out by SharedDropSource live on until their
  // holders release them.
  if (g_sharedDropSource) g_sharedDropSource->Release();
  g_sharedDropSource = nullptr;
}

IDropSource* SharedDropSource() {
  // Without a shared source each caller gets a new one it alone owns; the shared one comes with a
  // reference added, so callers release either kind the same way.
  if (!g_sharedDropSource) return CreateFileDropSource();
  g_sharedDropSource->AddRef();
  return g_sharedDropSource;
}
