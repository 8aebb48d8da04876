# Writes SITE/service-worker.js from TEMPLATE: the list of every file in SITE with its SHA-256
# (addresses relative to the worker; FILES, kept at install, and LATER, the music and the app's
# icons, kept once the page has used them) and BUILD, a hash of all their names and contents, so
# that any change to any file makes a new worker and a new cache. The compressed copies beside
# the files (.br, .gz) are the server's business and are left out.
#   cmake -DSITE=build/web -DTEMPLATE=web/service-worker.js.in -P web/ServiceWorker.cmake
if(NOT SITE OR NOT TEMPLATE)
    message(FATAL_ERROR "ServiceWorker.cmake: set SITE and TEMPLATE")
endif()
set(_worker service-worker.js)
file(GLOB_RECURSE _files RELATIVE ${SITE} LIST_DIRECTORIES false ${SITE}/*)
list(REMOVE_ITEM _files ${_worker})
list(FILTER _files EXCLUDE REGEX "\\.(br|gz)$")
list(SORT _files)
set(_digest "")
set(FILES "")
set(LATER "")
foreach(file ${_files})
    file(SHA256 ${SITE}/${file} _hash)
    string(APPEND _digest "${file} ${_hash}\n")
    # Each part of the path as a URL carries it (names are our own: letters, digits, - _ .).
    if(NOT file MATCHES "^[A-Za-z0-9._/-]+$")
        message(FATAL_ERROR "ServiceWorker.cmake: ${file}: a name with other characters")
    endif()
    if(file MATCHES "^(music|icons)/")
        string(APPEND LATER "    ['${file}', '${_hash}'],\n")
    else()
        string(APPEND FILES "    ['${file}', '${_hash}'],\n")
    endif()
endforeach()
string(SHA256 _all "${_digest}")
string(SUBSTRING ${_all} 0 16 BUILD)
string(REGEX REPLACE ",\n$" "" FILES "${FILES}")
string(REGEX REPLACE ",\n$" "" LATER "${LATER}")
configure_file(${TEMPLATE} ${SITE}/${_worker} @ONLY)
