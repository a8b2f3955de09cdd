// CSettingsStore in Wine's registry, each test under a key of its own
// (HKCU or HKLM \Software\ZtClassLibTest\<test>), which goes with the test,
// and the shared parent with the last test that leaves it empty.
#include <classlib/SettingsStore.h>

#include <gtest/gtest.h>

#include "zt_testing/CStringText.h"

#include <string>

namespace {

// The shared parent under both hives. Each RegistryTree puts its own test's key directly below it.
const wchar_t kParent[] = L"Software\\ZtClassLibTest";

// Gives each test a registry key named after the test, in the chosen hive, and removes it when the
// object is destroyed.
class RegistryTree {
public:
    explicit RegistryTree(HKEY hive) : m_hive(hive)
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = info->name();
        // The test name is widened character by character. For example,
        // DeleteKeyRemovesTheKeyItsSubKeysAndValuesOnly gives
        // Software\ZtClassLibTest\DeleteKeyRemovesTheKeyItsSubKeysAndValuesOnly.
        m_path = kParent + (L"\\" + std::wstring(name.begin(), name.end()));
        // Deleting before use clears anything left by an earlier run that ended before its
        // destructor ran.
        RegDeleteTreeW(m_hive, m_path.c_str());
    }
    ~RegistryTree()
    {
        RegDeleteTreeW(m_hive, m_path.c_str());
        // Fails while another test's key is still in it: that test removes it.
        RegDeleteKeyW(m_hive, kParent);
    }

    // An empty sub gives the test's own key. For example, Path(L"28.0") gives the test's key
    // followed by \28.0.
    std::wstring Path(const std::wstring& sub = L"") const { return sub.empty() ? m_path : m_path + L"\\" + sub; }

    void Key(const std::wstring& sub) const
    {
        HKEY key;
        // RegCreateKeyExW also creates any missing intermediate keys. A failed ASSERT here returns
        // from this helper only, not from the calling test.
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(m_hive, Path(sub).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                                 &key, nullptr));
        RegCloseKey(key);
    }
    void String(const std::wstring& sub, const wchar_t* name, const std::wstring& value, DWORD type = REG_SZ) const
    {
        // The size counts the terminating null, so "1" is stored as 2 wide characters, that is 4
        // bytes.
        Raw(sub, name, type, value.c_str(), static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
    void Raw(const std::wstring& sub, const wchar_t* name, DWORD type, const void* data, DWORD size) const
    {
        // RegSetKeyValueW creates the subkey if it is missing, which is why String can write into
        // deep paths without calling Key first.
        ASSERT_EQ(ERROR_SUCCESS, RegSetKeyValueW(m_hive, Path(sub).c_str(), name, type, data, size));
    }
    bool Exists(const std::wstring& sub = L"") const
    {
        HKEY key;
        // Exists opens the key read-only, so checking never creates a key.
        if (RegOpenKeyExW(m_hive, Path(sub).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

private:
    HKEY m_hive;
    std::wstring m_path;
};

TEST(CSettingsStoreTest, DeleteKeyRemovesTheKeyItsSubKeysAndValuesOnly)
{
    RegistryTree tree(HKEY_CURRENT_USER);
    tree.String(L"ztcore\\DRAVE\\28.0\\Settings\\Deep", L"v", L"1");
    tree.String(L"ztcore\\DRAVE\\28.0", L"w", L"2");
    tree.Key(L"ztcore\\DRAVE\\27.0");

    CSettingsStore store(FALSE, FALSE);
    // DeleteKey takes the full path below the hive. It removes 28.0 together with its subkey and
    // values, while the parent DRAVE and the sibling 27.0 remain.
    EXPECT_TRUE(store.DeleteKey(tree.Path(L"ztcore\\DRAVE\\28.0").c_str(), FALSE));
    EXPECT_FALSE(tree.Exists(L"ztcore\\DRAVE\\28.0"));
    EXPECT_TRUE(tree.Exists(L"ztcore\\DRAVE"));
    EXPECT_TRUE(tree.Exists(L"ztcore\\DRAVE\\27.0"));

    // Gone now: a second deletion fails.
    EXPECT_FALSE(store.DeleteKey(tree.Path(L"ztcore\\DRAVE\\28.0").c_str(), FALSE));
    // Both an empty path and a null path give FALSE.
    EXPECT_FALSE(store.DeleteKey(L"", FALSE));
    EXPECT_FALSE(store.DeleteKey(nullptr, FALSE));
}

TEST(CSettingsStoreTest, ReadOnlyStoreRefusesEveryDeletion)
{
    RegistryTree tree(HKEY_CURRENT_USER);
    tree.Key(L"ztcore\\DRAVE\\28.0");
    // Both hive choices are tried. The read-only flag alone makes every deletion fail, and the
    // HKCU key remains.
    for (BOOL admin : {FALSE, TRUE}) {
        CSettingsStore store(admin, TRUE);
        EXPECT_FALSE(store.DeleteKey(tree.Path(L"ztcore\\DRAVE\\28.0").c_str(), FALSE));
        EXPECT_FALSE(store.DeleteKey(tree.Path().c_str(), FALSE));
    }
    EXPECT_TRUE(tree.Exists(L"ztcore\\DRAVE\\28.0"));
}

TEST(CSettingsStoreTest, AdminFlagChoosesTheHive)
{
    RegistryTree user(HKEY_CURRENT_USER);
    RegistryTree machine(HKEY_LOCAL_MACHINE);
    user.Key(L"only-user");
    machine.String(L"only-machine", L"InstallDir", L"C:\\ZELTRA");

    CSettingsStore store(FALSE, FALSE);
    // DeleteKey's own flag chooses the hive, whatever the store's.
    EXPECT_FALSE(store.DeleteKey(user.Path(L"only-user").c_str(), TRUE));
    EXPECT_TRUE(user.Exists(L"only-user"));
    EXPECT_FALSE(store.DeleteKey(machine.Path(L"only-machine").c_str(), FALSE));
    EXPECT_TRUE(machine.Exists(L"only-machine"));

    // The constructor's flag chooses the hive of Open.
    CSettingsStore userStore(FALSE, TRUE);
    // This store reads HKCU, but only-machine exists only in HKLM.
    EXPECT_FALSE(userStore.Open(machine.Path(L"only-machine").c_str()));
    CSettingsStore machineStore(TRUE, TRUE);
    ASSERT_TRUE(machineStore.Open(machine.Path(L"only-machine").c_str()));
    CString value;
    EXPECT_TRUE(machineStore.Read(L"InstallDir", value));
    EXPECT_CSTRING_EQ(value, L"C:\\ZELTRA");
    machineStore.Close();

    CSettingsStore adminWriter(TRUE, FALSE);
    EXPECT_TRUE(adminWriter.DeleteKey(machine.Path(L"only-machine").c_str(), TRUE));
    EXPECT_FALSE(machine.Exists(L"only-machine"));
}

TEST(CSettingsStoreTest, ReadsStringValuesOfTheOpenKey)
{
    RegistryTree tree(HKEY_CURRENT_USER);
    tree.String(L"28.0", L"InstallDir", L"C:\\Program Files\\ZELTRA");
    tree.String(L"28.0", L"Expand", L"%TEMP%\\x", REG_EXPAND_SZ);
    tree.String(L"28.0", L"Empty", L"");
    const wchar_t unterminated[] = {L'a', L'b'};
    // These are two wide characters with no terminating null, 4 bytes in all. Read still returns
    // "ab".
    tree.Raw(L"28.0", L"Unterminated", REG_SZ, unterminated, sizeof unterminated);
    const DWORD number = 7;
    tree.Raw(L"28.0", L"Number", REG_DWORD, &number, sizeof number);

    CSettingsStore store(FALSE, TRUE);
    // Opening a missing key fails and does not create it.
    EXPECT_FALSE(store.Open(tree.Path(L"27.0").c_str()));
    EXPECT_FALSE(tree.Exists(L"27.0")) << "Open created the key";
    CString value(L"unchanged");
    // Read with no open key fails and leaves the string as it was.
    EXPECT_FALSE(store.Read(L"InstallDir", value)) << "nothing is open";

    ASSERT_TRUE(store.Open(tree.Path(L"28.0").c_str()));
    struct Case {
        const wchar_t* name;
        BOOL read;
        const wchar_t* value;
    };
    const Case cases[] = {
        {L"InstallDir", TRUE, L"C:\\Program Files\\ZELTRA"},
        {L"Expand", TRUE, L"%TEMP%\\x"},
        {L"Empty", TRUE, L""},
        {L"Unterminated", TRUE, L"ab"},
        {L"Number", FALSE, L"unchanged"},
        {L"Missing", FALSE, L"unchanged"},
    };
    for (const Case& c : cases) {
        CString read(L"unchanged");
        EXPECT_EQ(c.read, store.Read(c.name, read)) << std::wstring(c.name).size();
        EXPECT_CSTRING_EQ(read, c.value);
    }
    store.Close();
    // After Close, reads fail again just as they did before Open.
    EXPECT_FALSE(store.Read(L"InstallDir", value));
}

}  // namespace
