export default { name: 'offline', run: async () => { throw new Error('not yet'); } };
