# Writes the service worker of the site folder SITE: its cache is named after a digest of the files it
# keeps, so a new build replaces the offline copy and an unchanged one keeps it.
set(files index.html page.js manifest.webmanifest icon-192.png icon-512.png wordgame.js wordgame.wasm
          wordgame.data)
set(all "")
set(list "'./'")
foreach(f ${files})
    file(SHA256 "${SITE}/${f}" digest)
    string(APPEND all "${digest}")
    string(APPEND list ", '${f}'")
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING "${version}" 0 16 GAME_WEB_VERSION)
set(GAME_WEB_FILES "${list}")
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
